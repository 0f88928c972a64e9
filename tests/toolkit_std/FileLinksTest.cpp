// The file controls point at one another; freeing the one pointed at must
// clear the link, or the next change would go to freed memory.
#include <functional>

#include "support/TestSupport.h"
#include "toolkit/controls/FileCtrl.h"

namespace {

struct TLinkCase {
  const char* Link;
  // Makes the pointing control, links it to a fresh target and returns
  // the target; Linked answers whether the link is still set.
  std::function<TComponent*(TComponent* Owner, std::function<bool()>& Linked)> Make;
};

template <class From, class To>
TLinkCase Case(const char* Link, void (From::*Set)(To*), To* (From::*Get)() const) {
  return {Link, [Set, Get](TComponent* Owner, std::function<bool()>& Linked) -> TComponent* {
            auto* F = new From(Owner);
            auto* T = new To(nullptr);
            (F->*Set)(T);
            Linked = [F, Get] { return (F->*Get)() != nullptr; };
            return T;
          }};
}

TEST(FileLinks, FreeingTheTargetClearsTheLink) {
  const TLinkCase Cases[] = {
      Case("DirectoryListBox.FileList", &TDirectoryListBox::SetFileList, &TDirectoryListBox::FileList),
      Case("FilterComboBox.FileList", &TFilterComboBox::SetFileList, &TFilterComboBox::FileList),
      Case("DriveComboBox.DirList", &TDriveComboBox::SetDirList, &TDriveComboBox::DirList),
  };
  for (const TLinkCase& C : Cases) {
    SCOPED_TRACE(C.Link);
    TComponent Owner(nullptr);
    std::function<bool()> Linked;
    TComponent* Target = C.Make(&Owner, Linked);
    EXPECT_TRUE(Linked());
    delete Target;
    EXPECT_FALSE(Linked());
  }
}

}  // namespace
