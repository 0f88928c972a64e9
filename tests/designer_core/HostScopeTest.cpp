// What a host finds at global scope after including the public headers it
// builds a designer with: the class library's names and the TK_ macros, but
// neither the window system's constants (the platform layer's, for code
// that includes it) nor the members of the namespaces that carry the
// enumerations' type information. This file includes nothing else, and
// declares names that a leaking header would take first: it then fails to
// compile.
#include <gtest/gtest.h>

#include "designer/Planora.h"
#include "designer/PlanoraInspector.h"
#include "designer/PlanoraReg.h"
#include "designer/PlanoraTree.h"
#include "designer/Planoracnsts.h"
#include "toolkit/controls/Buttons.h"
#include "toolkit/controls/Clipbrd.h"
#include "toolkit/controls/Dialogs.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/FileCtrl.h"
#include "toolkit/controls/Forms.h"
#include "toolkit/controls/Grids.h"
#include "toolkit/controls/MPlayer.h"
#include "toolkit/controls/Mask.h"
#include "toolkit/controls/Outline.h"
#include "toolkit/controls/StdCtrls.h"
#include "toolkit/controls/Tabs.h"
#include "toolkit/core/ObjectText.h"

#if defined(WM_PAINT) || defined(WM_KEYDOWN) || defined(VK_LEFT) || defined(VK_DELETE) || defined(MK_SHIFT)
#error "a public header defines a window-system macro"
#endif

// The host's own names: taken already if a header brought the window
// system's vocabulary along.
[[maybe_unused]] constexpr const char* WM_PAINT = "the host's paint";
[[maybe_unused]] constexpr const char* WM_KEYDOWN = "the host's key";
[[maybe_unused]] constexpr const char* VK_LEFT = "the host's left";
[[maybe_unused]] constexpr const char* MK_SHIFT = "the host's shift";
[[maybe_unused]] constexpr const char* DCX_CACHE = "the host's cache";
// Every namespace of enumerations has one; opened to the global scope, any
// use of the host's own below would be ambiguous.
constexpr int staticMetaObject = 7;

namespace {

TEST(HostScopeTest, TheHostsOwnNamesStayItsOwn) {
  EXPECT_EQ(staticMetaObject, 7);
  EXPECT_STREQ(VK_LEFT, "the host's left");
}

TEST(HostScopeTest, TheClassLibrarysEnumerationsStillReachTheHost) {
  // A value of each namespace, unqualified as the class library writes it.
  EXPECT_EQ(TAlign(alClient), TkControls::alClient);
  EXPECT_EQ(TBrushStyle(bsClear), TkGraphics::bsClear);
  EXPECT_EQ(TBevelCut(bvLowered), TkExtCtrls::bvLowered);
  EXPECT_EQ(TCheckBoxState(cbChecked), TkStdCtrls::cbChecked);
  EXPECT_EQ(TButtonState(bsDown), TkButtons::bsDown);
  EXPECT_EQ(TCloseAction(caFree), TkForms::caFree);
  EXPECT_EQ(TMsgDlgBtn(mbOK), TkDialogs::mbOK);
  EXPECT_EQ(TGridOption(goRowSelect), TkGrids::goRowSelect);
  EXPECT_EQ(TMPBtnType(btPlay), TkMPlayer::btPlay);
  EXPECT_EQ(TOutlineStyle(osText), TkOutline::osText);
  EXPECT_EQ(TUndoKind(ukMove), PlanoraTypes::ukMove);
}

}  // namespace
