#pragma once
// The media player: a stand-in that shows the row of player buttons and
// keeps the player's mode (open, playing, paused, stopped) as the buttons
// and methods change it. It plays no sound or video.
#include "toolkit/controls/StdCtrls.h"

namespace TkMPlayer {
Q_NAMESPACE
/// A button of the player's row.
enum TMPBtnType {
  btPlay,    ///< Play.
  btPause,   ///< Pause, or go on after a pause.
  btStop,    ///< Stop.
  btNext,    ///< Next track.
  btPrev,    ///< Previous track; here it rewinds.
  btStep,    ///< A step forward.
  btBack,    ///< A step back; here it rewinds.
  btRecord,  ///< Record.
  btEject    ///< Eject; here it closes the device.
};
Q_ENUM_NS(TMPBtnType)
/// The player's mode.
enum TMPModes {
  mpNotReady,   ///< No device open.
  mpStopped,    ///< Open and stopped.
  mpPlaying,    ///< Playing.
  mpRecording,  ///< Recording.
  mpSeeking,    ///< Seeking.
  mpPaused,     ///< Paused while playing.
  mpOpen        ///< The device's door is open.
};
Q_ENUM_NS(TMPModes)
/// The kind of device the player opens; kept and streamed only, as nothing is played.
enum TMPDeviceTypes {
  dtAutoSelect,    ///< The kind that FileName's extension names.
  dtAVIVideo,      ///< AVI video.
  dtCDAudio,       ///< An audio CD.
  dtDAT,           ///< Digital audio tape.
  dtDigitalVideo,  ///< Digital video.
  dtMMMovie,       ///< A multimedia movie.
  dtOther,         ///< Another kind.
  dtOverlay,       ///< A video overlay.
  dtScanner,       ///< A scanner.
  dtSequencer,     ///< A MIDI sequencer.
  dtVCR,           ///< A video cassette recorder.
  dtVideodisc,     ///< A video disc.
  dtWaveAudio      ///< Wave audio.
};
Q_ENUM_NS(TMPDeviceTypes)
}  // namespace TkMPlayer
// The enumerations live in the namespace for their run-time type
// information; their names reach the global scope one by one.
using TkMPlayer::btBack;
using TkMPlayer::btEject;
using TkMPlayer::btNext;
using TkMPlayer::btPause;
using TkMPlayer::btPlay;
using TkMPlayer::btPrev;
using TkMPlayer::btRecord;
using TkMPlayer::btStep;
using TkMPlayer::btStop;
using TkMPlayer::dtAutoSelect;
using TkMPlayer::dtAVIVideo;
using TkMPlayer::dtCDAudio;
using TkMPlayer::dtDAT;
using TkMPlayer::dtDigitalVideo;
using TkMPlayer::dtMMMovie;
using TkMPlayer::dtOther;
using TkMPlayer::dtOverlay;
using TkMPlayer::dtScanner;
using TkMPlayer::dtSequencer;
using TkMPlayer::dtVCR;
using TkMPlayer::dtVideodisc;
using TkMPlayer::dtWaveAudio;
using TkMPlayer::mpNotReady;
using TkMPlayer::mpOpen;
using TkMPlayer::mpPaused;
using TkMPlayer::mpPlaying;
using TkMPlayer::mpRecording;
using TkMPlayer::mpSeeking;
using TkMPlayer::mpStopped;
using TkMPlayer::TMPBtnType;
using TkMPlayer::TMPDeviceTypes;
using TkMPlayer::TMPModes;
/// A set of the player's buttons.
using TButtonSet = TSet<TMPBtnType>;
TK_DECLARE_SET(TButtonSet)

/// (Sender, button, in-out: do what the button does)
using TMPBtnEvent = TEvent<TObject*, TMPBtnType, bool&>;

/// A stand-in media player: the row of player buttons and the mode they set; it plays nothing.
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
  /// Creates a player 253 by 30 pixels with all buttons shown and enabled.
  Q_INVOKABLE explicit TMediaPlayer(TComponent* AOwner);

  /// Whether buttons are shown greyed out while no device is open (all but Eject).
  bool AutoEnable() const { return FAutoEnable; }
  /// Sets AutoEnable.
  void SetAutoEnable(bool Value) { FAutoEnable = Value; }
  /// Whether the device opens once the player is read from a stream (FileName must be set).
  bool AutoOpen() const { return FAutoOpen; }
  /// Sets AutoOpen.
  void SetAutoOpen(bool Value) { FAutoOpen = Value; }
  /// Whether the player rewinds before it plays (kept only, as nothing is played).
  bool AutoRewind() const { return FAutoRewind; }
  /// Sets AutoRewind.
  void SetAutoRewind(bool Value) { FAutoRewind = Value; }
  /// The kind of device to open.
  TMPDeviceTypes DeviceType() const { return FDeviceType; }
  /// Sets the kind of device.
  void SetDeviceType(TMPDeviceTypes Value) { FDeviceType = Value; }
  /// The buttons that act when pressed.
  TButtonSet EnabledButtons() const { return FEnabledButtons; }
  /// Sets the buttons that act, and repaints.
  void SetEnabledButtons(TButtonSet Value);
  /// The media file to open.
  String FileName() const { return FFileName; }
  /// Sets the media file; takes effect at the next Open.
  void SetFileName(const String& Value) { FFileName = Value; }
  /// Whether other programs may use the device at the same time (kept only).
  bool Shareable() const { return FShareable; }
  /// Sets Shareable.
  void SetShareable(bool Value) { FShareable = Value; }
  /// The buttons shown in the row, which share the player's width.
  TButtonSet VisibleButtons() const { return FVisibleButtons; }
  /// Sets the buttons shown, and repaints.
  void SetVisibleButtons(TButtonSet Value);
  /// The player's present mode.
  TMPModes Mode() const { return FMode; }
  /// Opens the device when AutoOpen is set and FileName given.
  void Loaded() override;

  /// Open needs a FileName; the others act on an open device only.
  void Open();
  /// Closes the device: the mode becomes mpNotReady.
  void Close();
  /// Starts playing (mpPlaying).
  void Play();
  /// Pauses playing, or goes on when paused.
  void Pause();
  /// Stops (mpStopped).
  void Stop();
  /// Rewinds to the start; the player stops.
  void Rewind();
  /// What a press on a button does, after OnClick allowed it.
  void ButtonClick(TMPBtnType Button);
  /// The button at a client point (false when none).
  bool ButtonAt(int X, int Y, TMPBtnType& Button) const;

  /// Fires when the user presses an enabled button, before it acts: (Sender, button, in-out: let it act).
  TMPBtnEvent OnButtonClick;
  /// Fires each time the mode changes.
  TNotifyEvent OnNotify;
  TK_EVENT_ACCESSORS(OnButtonClick)
  TK_WINCONTROL_EVENT_ACCESSORS
  TK_EVENT_ACCESSORS(OnNotify)

 protected:
  /// Makes the window that turns presses into button clicks.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Draws the row of buttons; an active button looks pressed.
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
