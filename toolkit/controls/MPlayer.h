#pragma once
// The media player: a stand-in that shows the row of player buttons and
// keeps the player's mode (open, playing, paused, stopped) as the buttons
// and methods change it. It plays no sound or video.
#include "toolkit/controls/StdCtrls.h"

namespace TkMPlayer {
Q_NAMESPACE
enum TMPBtnType { btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btRecord, btEject };
Q_ENUM_NS(TMPBtnType)
enum TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };
Q_ENUM_NS(TMPModes)
enum TMPDeviceTypes {
  dtAutoSelect,
  dtAVIVideo,
  dtCDAudio,
  dtDAT,
  dtDigitalVideo,
  dtMMMovie,
  dtOther,
  dtOverlay,
  dtScanner,
  dtSequencer,
  dtVCR,
  dtVideodisc,
  dtWaveAudio
};
Q_ENUM_NS(TMPDeviceTypes)
}  // namespace TkMPlayer
using namespace TkMPlayer;
using TButtonSet = TSet<TMPBtnType>;
TK_DECLARE_SET(TButtonSet)

// (Sender, button, in-out: do what the button does)
using TMPBtnEvent = TEvent<TObject*, TMPBtnType, bool&>;

class TMediaPlayer : public TCustomControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(bool AutoEnable READ AutoEnable WRITE SetAutoEnable)
  Q_PROPERTY(bool AutoOpen READ AutoOpen WRITE SetAutoOpen)
  Q_PROPERTY(bool AutoRewind READ AutoRewind WRITE SetAutoRewind)
  Q_PROPERTY(TkMPlayer::TMPDeviceTypes DeviceType READ DeviceType WRITE SetDeviceType)
  Q_PROPERTY(TButtonSet EnabledButtons READ EnabledButtons WRITE SetEnabledButtons)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(String FileName READ FileName WRITE SetFileName)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool Shareable READ Shareable WRITE SetShareable)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TButtonSet VisibleButtons READ VisibleButtons WRITE SetVisibleButtons)
  Q_PROPERTY(TMethod OnClick READ GetOnButtonClick WRITE SetOnButtonClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
  Q_PROPERTY(TMethod OnNotify READ GetOnNotify WRITE SetOnNotify)
 public:
  Q_INVOKABLE explicit TMediaPlayer(TComponent* AOwner);

  bool AutoEnable() const { return FAutoEnable; }
  void SetAutoEnable(bool Value) { FAutoEnable = Value; }
  bool AutoOpen() const { return FAutoOpen; }
  void SetAutoOpen(bool Value) { FAutoOpen = Value; }
  bool AutoRewind() const { return FAutoRewind; }
  void SetAutoRewind(bool Value) { FAutoRewind = Value; }
  TMPDeviceTypes DeviceType() const { return FDeviceType; }
  void SetDeviceType(TMPDeviceTypes Value) { FDeviceType = Value; }
  TButtonSet EnabledButtons() const { return FEnabledButtons; }
  void SetEnabledButtons(TButtonSet Value);
  String FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  bool Shareable() const { return FShareable; }
  void SetShareable(bool Value) { FShareable = Value; }
  TButtonSet VisibleButtons() const { return FVisibleButtons; }
  void SetVisibleButtons(TButtonSet Value);
  TMPModes Mode() const { return FMode; }
  void Loaded() override;

  // Open needs a FileName; the others act on an open device only.
  void Open();
  void Close();
  void Play();
  void Pause();
  void Stop();
  void Rewind();
  // What a press on a button does, after OnClick allowed it.
  void ButtonClick(TMPBtnType Button);
  // The button at a client point (false when none).
  bool ButtonAt(int X, int Y, TMPBtnType& Button) const;

  TMPBtnEvent OnButtonClick;
  TNotifyEvent OnNotify;
  TK_EVENT_ACCESSORS(OnButtonClick)
  TK_WINCONTROL_EVENT_ACCESSORS
  TK_EVENT_ACCESSORS(OnNotify)

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void Paint() override;

 private:
  void SetMode(TMPModes Value);
  TButtonSet FEnabledButtons, FVisibleButtons;
  TMPDeviceTypes FDeviceType = dtAutoSelect;
  TMPModes FMode = mpNotReady;
  String FFileName;
  bool FAutoEnable = true, FAutoOpen = false, FAutoRewind = true, FShareable = false;
  friend class TMediaPlayerWidget;
};
