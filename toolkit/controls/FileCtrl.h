#pragma once
// File-system controls: the files of a directory, the directory tree down to
// a directory, the drives, and a combo box of file filters. Each can steer
// the next (drive -> directory -> files, filter -> files).
#include "toolkit/controls/StdCtrls.h"

/// A list of the files in Directory that match Mask.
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
  /// Creates a list of the current directory's files.
  Q_INVOKABLE explicit TFileListBox(TComponent* AOwner);
  /// Stops following the item list.
  ~TFileListBox() override;

  /// The directory listed; starts as the current directory.
  String Directory() const { return FDirectory; }
  /// Lists the directory Value (made absolute) and fires OnChange when it differs from the present one.
  void SetDirectory(const String& Value);
  /// The selected file with its directory; empty when none is selected.
  String FileName() const;
  /// Selects the file Value, moving to its directory when it names another; empty selects none.
  void SetFileName(const String& Value);
  /// The height of a line, in pixels.
  int ItemHeight() const { return FItemHeight; }
  /// Sets the height of a line, in pixels.
  void SetItemHeight(int Value) { FItemHeight = Value; }
  /// Patterns separated by ';' ("*.pnl;*.txt").
  String Mask() const { return FMask; }
  /// Sets the patterns and lists the directory again; empty means "*.*".
  void SetMask(const String& Value);
  /// Whether the user may select several files.
  bool MultiSelect() const { return FMultiSelect; }
  /// Allows or stops selecting several files.
  void SetMultiSelect(bool Value);
  /// Whether a file glyph is shown beside each name (kept and streamed only).
  bool ShowGlyphs() const { return FShowGlyphs; }
  /// Sets ShowGlyphs.
  void SetShowGlyphs(bool Value) { FShowGlyphs = Value; }
  /// The file names listed, without directory.
  TStrings* Items() const { return FItems.get(); }
  /// The index of the selected file in Items, -1 for none.
  int ItemIndex() const { return FItemIndex; }
  /// Selects the file at Value; an index out of range selects none.
  void SetItemIndex(int Value);
  /// Reads the directory again (Update keeps its meaning of painting now).
  void UpdateFileList();

  /// Fires when the user selects another file, and when the directory changes.
  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// Makes the list widget that shows the names.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Gives the list widget the new colour.
  void ColorChanged() override;
  /// Brings the list widget in step with Items and ItemIndex.
  void SyncWidget();

  /// Carries the list widget's signals; dies with the list.
  QObject FSignals;
  /// The file names listed.
  std::unique_ptr<TStringList> FItems;
  String FDirectory,                  ///< The directory listed.
      FMask = QStringLiteral("*.*");  ///< The patterns the names match.
  int FItemHeight = 16,               ///< The height of a line.
      FItemIndex = -1;                ///< The selected file, -1 for none.
  bool FMultiSelect = false,          ///< Whether several files may be selected.
      FShowGlyphs = false,            ///< Whether glyphs are shown.
      FSyncing = false;               ///< Set while SyncWidget updates the list widget.
};

/// The directory and the directories above it, one line each, then its
/// sub-directories; a double click opens a line's directory.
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
  /// Creates a list of the current directory.
  Q_INVOKABLE explicit TDirectoryListBox(TComponent* AOwner);
  /// Stops following the item list.
  ~TDirectoryListBox() override;

  /// The directory shown; starts as the current directory.
  String Directory() const { return FDirectory; }
  /// Moves to the directory Value when it exists, passes it on to FileList and fires OnChange.
  void SetDirectory(const String& Value);
  /// The file list that follows the directory; nullptr for none.
  TFileListBox* FileList() const { return FFileList; }
  /// Links the file list, which moves to the directory at once.
  void SetFileList(TFileListBox* Value);
  /// The height of a line, in pixels.
  int ItemHeight() const { return FItemHeight; }
  /// Sets the height of a line, in pixels.
  void SetItemHeight(int Value) { FItemHeight = Value; }
  /// The lines shown: the path from the root down, then the sub-directories.
  TStrings* Items() const { return FItems.get(); }
  /// The directory a line stands for.
  String GetItemPath(int Index) const;
  /// Moves to the directory of the current line, as a double click does.
  void OpenCurrent();
  /// Forgets the file list when it is destroyed.
  void Notification(TComponent* AComponent, TOperation Operation) override;

  /// Fires when the directory changes.
  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// Makes the list widget that shows the lines.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Gives the list widget the new colour.
  void ColorChanged() override;
  /// Reads the path lines and the sub-directories of Directory into Items.
  void ReadDirectory();
  /// Brings the list widget in step with Items.
  void SyncWidget();

  /// Carries the list widget's signals; dies with the list.
  QObject FSignals;
  /// The lines shown.
  std::unique_ptr<TStringList> FItems;
  /// The directory of each line.
  std::vector<String> FPaths;
  /// The directory shown.
  String FDirectory;
  /// The file list that follows the directory.
  TFileListBox* FFileList = nullptr;
  int FItemHeight = 16,  ///< The height of a line.
      FPathLines = 0;    ///< How many of the lines are the path from the root down.
};

/// The drives of the machine (the file-system roots); choosing one moves the
/// directory list there.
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
  /// Creates the list of drives, the current directory's chosen.
  Q_INVOKABLE explicit TDriveComboBox(TComponent* AOwner);
  /// Frees the list of drives.
  ~TDriveComboBox() override;

  /// The root path of the chosen drive ("/" or "C:/").
  String Drive() const { return FDrive; }
  /// Chooses the drive with the root path Value, moves DirList there and fires OnChange; an unknown one is ignored.
  void SetDrive(const String& Value);
  /// The directory list that follows the drive; nullptr for none.
  TDirectoryListBox* DirList() const { return FDirList; }
  /// Links the directory list.
  void SetDirList(TDirectoryListBox* Value);
  /// The root paths of the drives, one per line.
  TStrings* Items() const { return FItems.get(); }
  /// Forgets the directory list when it is destroyed.
  void Notification(TComponent* AComponent, TOperation Operation) override;

  /// Fires when the chosen drive changes.
  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// Makes the combo box that shows the drives.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Gives the combo box the new colour.
  void ColorChanged() override;

  /// Carries the combo box's signals; dies with the control.
  QObject FSignals;
  /// The root paths of the drives.
  std::unique_ptr<TStringList> FItems;
  /// The chosen drive's root path.
  String FDrive;
  /// The directory list that follows the drive.
  TDirectoryListBox* FDirList = nullptr;
};

/// The filters of Filter ("Panels (*.pnl)|*.pnl|All files (*.*)|*.*"), one
/// per pair; choosing one sets the mask of the file list.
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
  /// Creates the combo box with the one filter "All files (*.*)|*.*".
  Q_INVOKABLE explicit TFilterComboBox(TComponent* AOwner);
  /// Frees the filters.
  ~TFilterComboBox() override;

  /// The filters as pairs of a description and a mask, all separated by '|'.
  String Filter() const { return FFilter; }
  /// Sets the filters and chooses the first; FileList takes its mask.
  void SetFilter(const String& Value);
  /// The file list whose Mask follows the chosen filter; nullptr for none.
  TFileListBox* FileList() const { return FFileList; }
  /// Links the file list, which takes the chosen filter's mask at once.
  void SetFileList(TFileListBox* Value);
  /// The mask of the chosen filter.
  String Mask() const;
  /// The index of the chosen filter, -1 when there is none.
  int ItemIndex() const { return FItemIndex; }
  /// Chooses the filter at Value, passes its mask on to FileList and fires OnChange; an index out of range is ignored.
  void SetItemIndex(int Value);
  /// The descriptions of the filters, one per line.
  TStrings* Items() const { return FItems.get(); }
  /// Forgets the file list when it is destroyed.
  void Notification(TComponent* AComponent, TOperation Operation) override;

  /// Fires when the user or a program chooses another filter.
  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// Makes the combo box that shows the filters.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Gives the combo box the new colour.
  void ColorChanged() override;

  /// Carries the combo box's signals; dies with the control.
  QObject FSignals;
  /// The descriptions of the filters.
  std::unique_ptr<TStringList> FItems;
  /// The masks of the filters, in the order of Items.
  std::vector<String> FMasks;
  /// The filters as given.
  String FFilter;
  /// The file list whose mask follows the filter.
  TFileListBox* FFileList = nullptr;
  /// The chosen filter, -1 for none.
  int FItemIndex = -1;
};
