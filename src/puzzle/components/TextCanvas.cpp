/*
 * Fills a label from one text source shared by all instances. The source must be set before
 * OnStart runs, since the lookup is not repeated.
 */
#include "puzzle/components/TextCanvas.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Label.h"

TextCanvas::TextSource& TextCanvas::Source() {
    // Built on first use, so a source can be registered at any point during start-up.
    static TextSource source;
    return source;
}

void TextCanvas::SetTextSource(TextSource source) {
    Source() = std::move(source);
}

void TextCanvas::OnStart() {
    if (key.empty()) return;
    if (!text) {
        Log::Error(Object()->Path(), ": TextCanvas has no label for \"", key, "\"");
        return;
    }
    // Calling an empty std::function would throw, so an unset source counts as a missing key.
    std::optional<std::string> found = Source() ? Source()(key) : std::nullopt;
    if (!found) {
        // The label keeps its scene text, which is better than a blank.
        Log::Error(Object()->Path(), ": no text for the key \"", key, "\"");
        return;
    }
    text->SetText(*found);
}

DECLARE_COMPONENT(TextCanvas) {
    t.Base<Component>();
    t.Field("text", &TextCanvas::text);
    t.Field("key", &TextCanvas::key);
}
