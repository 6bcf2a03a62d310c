// The base of every popup: a scene object made from its template by PopupController
// when shown, and destroyed when it has closed. It fixes the open and close sequence:
//
// - opening (the enabled step, during the instantiation): OnOpen, which by default puts
//   the popup canvas on the scene's main camera (snowfall on) and scales the panel in
//   to its target 0 with an overshoot;
// - shown again after a lost connection hid it (ReopenAfterNetworkLoss): OnReopen, which
//   keeps what the popup offered and where the player was in it, and only restarts what
//   the hiding stopped (its routines stop while it is hidden);
// - closing (ActionClose, from a button, ClosePopup or CloseAllPopupShowing): the panel
//   scales out to its target 1, and when that ends DestoryObj runs, which by default
//   switches the dim background off, runs onClosePopupEnd and destroys the object;
// - held through a lost connection (HoldWhileOffline): hidden as it is, a close under way
//   paused, and a close asked for meanwhile (by a reward whose ad closed) waiting too.
//   When the hold ends, a popup whose close had begun finishes it, so its close step
//   still runs once; any other opens again (OnReopen).
//
// A popup class overrides the hooks for its own steps and calls the base for the
// common ones. A close runs once: a second ActionClose, or one on a popup the
// controller has already removed, does nothing, and DestoryObj runs once however many
// tweens complete. Closing while the panel still scales in stops the scale-in, so only
// the scale-out decides when the popup goes.
//
// Template layout (assets/templates/Popup/<Class>.json): a root with a stretched
// RectTransform and the popup component, its `motusController` pointing at the panel
// child, whose MotusController has targetScale [shown, hidden]; buttons bind their
// onClick to the popup's methods.
#pragma once

#include <functional>

#include "_InGame/Scripts/Controller/MotusController.h"
#include "engine/core/Behaviour.h"

class PopupBase : public engine::Behaviour {
  FL_OBJECT(PopupBase)
 public:
  using OnClosePopupEnd = std::function<void()>;

  // Run when the popup has finished closing; nothing in the game sets it.
  OnClosePopupEnd onClosePopupEnd;
  // The completion of the close tween; ActionClose points it at DestoryObj.
  std::function<void()> mbListener;
  // The panel's tween component: scale target 0 is the open scale, 1 the closed one.
  engine::Ref<MotusController> motusController;

  // Starts the close: the panel scales out, then DestoryObj. Once per popup.
  virtual void ActionClose();

  // From the first ActionClose on, or once the controller has removed the popup. Button
  // handlers of a popup return at once when it holds, so a late click never acts on a
  // popup that is going.
  bool IsClosing() const { return isClosing || isRemoved; }
  // Marks the popup as removed by its controller (which destroys it): its close step and
  // DestoryObj no longer run; OnRemoved runs once.
  void MarkRemoved();
  // Hides the popup while the connection is lost. A close under way stops where it is
  // (its tween would otherwise end while hidden and act under the no-network notice).
  void HoldWhileOffline();
  // Ends the hold: a popup that was closing, or was asked to close while held, finishes
  // its close now (DestoryObj, once); any other is shown again. True when shown again.
  bool EndHold();
  bool IsHeld() const { return isHeld; }
  // A popup that is the player's only way on (the end-of-race popups) says so: taken
  // down by a lost connection, it is shown again when the connection returns.
  virtual bool ReopenAfterNetworkLoss() const { return false; }

 protected:
  void OnEnable() override;
  // Ends the close: dim background off, onClosePopupEnd, the object destroyed.
  virtual void DestoryObj();
  // Prepares the popup when it opens: canvas on the main camera, panel scales in.
  virtual void OnOpen();
  // Shows the popup again, as it was when hidden: canvas on the main camera, the panel
  // brought to its open scale. Overrides restart the routines the hiding stopped.
  virtual void OnReopen();
  // The canvas on the main camera and the panel scaled in to its open scale.
  void ScaleIn();
  // Taken down by the controller without its close: what the popup owes the player that
  // only its own flow would have settled is settled here. Base: nothing.
  virtual void OnRemoved() {}

 private:
  // The close tween's completion: DestoryObj, once.
  void FinishClose();

  bool opened = false;
  bool isClosing = false;
  bool isRemoved = false;
  bool isDestroyed = false;
  bool isHeld = false;
};
