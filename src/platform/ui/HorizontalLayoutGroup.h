// Lays out its children in a row, left to right (see LinearLayoutGroup). In data:
//   { "type": "HorizontalLayoutGroup", "spacing": 12, "padding": {"left": 20, "right": 20, "top": 20,
//   "bottom": 20},
//     "childAlignment": "top", "childControlWidth": true, "childForceExpandWidth": true }
#pragma once

#include "platform/ui/LayoutGroup.h"

class HorizontalLayoutGroup : public LinearLayoutGroup {
protected:
    bool IsVertical() const override { return false; }
};
