#pragma once
// File-system controls: the files of a directory, the directory tree down to
// a directory, the drives, and a combo box of file filters. Each can steer
// the next (drive -> directory -> files, filter -> files).
#include "toolkit/controls/StdCtrls.h"

class TFileListBox : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(String Directory READ Directory WRITE SetDirectory STORED false)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(String FileName READ FileName WRITE SetFileName STORED false)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
  Q_PROPERTY(String Mask READ Mask WRITE SetMask)
  Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE SetMultiSelect)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowGlyphs READ ShowGlyphs WRITE SetShowGlyphs)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnChange READ GetOnChange WRITE SetOnChange)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
 public:
  Q_INVOKABLE explicit TFileListBox(TComponent* AOwner);
  ~TFileListBox() override;

  // The directory listed; starts as the current directory.
  String Directory() const { return FDirectory; }
  void SetDirectory(const String& Value);
  // The selected file with its directory; empty when none is selected.
  String FileName() const;
  void SetFileName(const String& Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value) { FItemHeight = Value; }
  // Patterns separated by ';' ("*.pnl;*.txt").
  String Mask() const { return FMask; }
  void SetMask(const String& Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool ShowGlyphs() const { return FShowGlyphs; }
  void SetShowGlyphs(bool Value) { FShowGlyphs = Value; }
  // The file names listed, without directory.
  TStrings* Items() const { return FItems.get(); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  // Reads the directory again (Update keeps its meaning of painting now).
  void UpdateFileList();

  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void ColorChanged() override;
  void SyncWidget();

  QObject FSignals;
  std::unique_ptr<TStringList> FItems;
  String FDirectory, FMask = QStringLiteral("*.*");
  int FItemHeight = 16, FItemIndex = -1;
  bool FMultiSelect = false, FShowGlyphs = false, FSyncing = false;
};

// The directory and the directories above it, one line each, then its
// sub-directories; a double click opens a line's directory.
class TDirectoryListBox : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(String Directory READ Directory WRITE SetDirectory STORED false)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFileListBox* FileList READ FileList WRITE SetFileList)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnChange READ GetOnChange WRITE SetOnChange)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
 public:
  Q_INVOKABLE explicit TDirectoryListBox(TComponent* AOwner);
  ~TDirectoryListBox() override;

  String Directory() const { return FDirectory; }
  void SetDirectory(const String& Value);
  TFileListBox* FileList() const { return FFileList; }
  void SetFileList(TFileListBox* Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value) { FItemHeight = Value; }
  // The lines shown: the path from the root down, then the sub-directories.
  TStrings* Items() const { return FItems.get(); }
  // The directory a line stands for.
  String GetItemPath(int Index) const;
  void OpenCurrent();
  void Notification(TComponent* AComponent, TOperation Operation) override;

  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void ColorChanged() override;
  void ReadDirectory();
  void SyncWidget();

  QObject FSignals;
  std::unique_ptr<TStringList> FItems;
  std::vector<String> FPaths;
  String FDirectory;
  TFileListBox* FFileList = nullptr;
  int FItemHeight = 16, FPathLines = 0;
};

// The drives of the machine (the file-system roots); choosing one moves the
// directory list there.
class TDriveComboBox : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(TDirectoryListBox* DirList READ DirList WRITE SetDirList)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnChange READ GetOnChange WRITE SetOnChange)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
 public:
  Q_INVOKABLE explicit TDriveComboBox(TComponent* AOwner);
  ~TDriveComboBox() override;

  // The root path of the chosen drive ("/" or "C:/").
  String Drive() const { return FDrive; }
  void SetDrive(const String& Value);
  TDirectoryListBox* DirList() const { return FDirList; }
  void SetDirList(TDirectoryListBox* Value);
  TStrings* Items() const { return FItems.get(); }
  void Notification(TComponent* AComponent, TOperation Operation) override;

  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void ColorChanged() override;

  QObject FSignals;
  std::unique_ptr<TStringList> FItems;
  String FDrive;
  TDirectoryListBox* FDirList = nullptr;
};

// The filters of Filter ("Panels (*.pnl)|*.pnl|All files (*.*)|*.*"), one
// per pair; choosing one sets the mask of the file list.
class TFilterComboBox : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFileListBox* FileList READ FileList WRITE SetFileList)
  Q_PROPERTY(String Filter READ Filter WRITE SetFilter)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnChange READ GetOnChange WRITE SetOnChange)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
 public:
  Q_INVOKABLE explicit TFilterComboBox(TComponent* AOwner);
  ~TFilterComboBox() override;

  String Filter() const { return FFilter; }
  void SetFilter(const String& Value);
  TFileListBox* FileList() const { return FFileList; }
  void SetFileList(TFileListBox* Value);
  // The mask of the chosen filter.
  String Mask() const;
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  TStrings* Items() const { return FItems.get(); }
  void Notification(TComponent* AComponent, TOperation Operation) override;

  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void ColorChanged() override;

  QObject FSignals;
  std::unique_ptr<TStringList> FItems;
  std::vector<String> FMasks;
  String FFilter;
  TFileListBox* FFileList = nullptr;
  int FItemIndex = -1;
};
