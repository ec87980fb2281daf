// A label of the puzzle scene that shows the text table's text for its key, once before its first
// frame. A language change reloads the scene, so the label is never refreshed.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"

class Label;

class TextCanvas : public Component {
public:
    Handle<Label> text;
    std::string key;

    // Where the texts come from: the puzzle's text table registers itself here when it is loaded.
    // The answer is empty for a key the table does not have.
    using TextSource = std::function<std::optional<std::string>(const std::string& key)>;
    static void SetTextSource(TextSource source);

    void OnStart() override;

private:
    static TextSource& Source();
};
