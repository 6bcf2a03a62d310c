// A plain message popup with one OK button, kept in the popup list so that the popup
// framework can be shown and checked on its own: it opens and closes with the base's
// steps and nothing else.
#pragma once

#include "_InGame/Scripts/Popup/PopupBase.h"

class PopupTest : public PopupBase {
  FL_OBJECT(PopupTest)
};
