// Lays out its children in a column, top to bottom (see LinearLayoutGroup). In data:
//   { "type": "VerticalLayoutGroup", "spacing": 12, "padding": {"left": 20, "right": 20, "top": 20, "bottom":
//   20},
//     "childAlignment": "top", "childControlWidth": true, "childForceExpandWidth": true }
#pragma once

#include "platform/ui/LayoutGroup.h"

class VerticalLayoutGroup : public LinearLayoutGroup {
protected:
    bool IsVertical() const override { return true; }
};
