#pragma once
// The inspector: a control that shows the published properties of a
// designer's selection, by name in alphabetical order, and edits them. A
// host places it on a form and sets Designer.
#include "designer/Planora.h"
#include "toolkit/controls/PropertyGrid.h"
#include "toolkit/core/TypInfo.h"

/// Shows and edits the published properties of the selected controls of Designer.
///
/// Strings and numbers are edited as text (checked: a bad value is refused with a message and the
/// old one kept), Booleans, enumerations and colours through a drop-down of their names (a colour of
/// its own through the colour dialog), sets and nested objects (Font, Pen, Brush) unfold into their
/// members, a font also takes the font dialog, string lists (Lines, Items) take several lines, and a
/// reference to a component offers the owner's components of its class. Events show the name of
/// the bound method. With several controls selected it shows the properties they all have, with
/// the value where they agree and empty where they differ; an edit applies to all. Every edit is
/// one undo step of the designer.
class TPlanoraInspector : public TPropertyGrid, public TPlanoraListener {
  Q_OBJECT
  Q_PROPERTY(TPlanora* Designer READ Designer WRITE SetDesigner)
 public:
  /// An inspector linked to no designer, owned (and freed) by AOwner.
  Q_INVOKABLE explicit TPlanoraInspector(TComponent* AOwner);
  ~TPlanoraInspector() override;

  /// Published: the designer whose selection is shown; nil shows nothing.
  TPlanora* Designer() const { return FDesigner; }
  void SetDesigner(TPlanora* Value);  ///< Sets Designer and shows its selection.

  /// Shows the selection's properties as they are now. The inspector calls it itself when the
  /// designer reports a change; a host that changes controls behind the designer's back calls it.
  void RefreshProperties();

  void Notification(TComponent* AComponent, TOperation Operation) override;
  void PlanoraSelectionChanged(TPlanora* Designer) override;
  void PlanoraDesignChanged(TPlanora* Designer) override;
  void PlanoraValuesChanged(TPlanora* Designer) override;
  bool PlanoraHasKeyboardFocus() const override;

 protected:
  void SetValue(const String& Path, const String& Value) override;
  void EditDialog(const String& Path) override;
  // The rows of a nested object are read when it unfolds.
  void RowUnfolded(const String& Path) override;

 private:
  // Refreshes once the message in hand is done.
  void QueueRefresh();
  // Reads the top rows of Names again, the others as they are.
  void RefreshRows(const std::vector<String>& Names);
  // Sets the property at Path of every selected control as one undo step:
  // Check raises for a value that does not fit before anything changes,
  // Set changes one object's property (Bit: the set member the path names).
  using TCheck = std::function<void(const TPropInfo& Prop, std::uint32_t Bit)>;
  using TSetter = std::function<void(TObject* Object, const TPropInfo& Prop, std::uint32_t Bit)>;
  void Apply(const String& Path, const TCheck& Check, const TSetter& Set);
  TPlanora* FDesigner = nullptr;
  bool FRefreshQueued = false;
  bool FApplying = false;  // its own edit: the refresh comes at its end
};
