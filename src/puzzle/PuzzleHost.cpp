/*
 * Keeps one registered host and routes the static calls through Current, which tests the owner
 * handle before giving out the raw pointer.
 */
#include "puzzle/PuzzleHost.h"

void PuzzleHost::Register(PuzzleHost* host, Component* self) {
    current = host;
    currentOwner = self;
}

void PuzzleHost::Unregister(const PuzzleHost* host) {
    // A host already replaced by a later Register must not clear its successor's registration.
    if (current != host) return;
    current = nullptr;
    currentOwner = nullptr;
}

PuzzleHost* PuzzleHost::Current() {
    return currentOwner ? current : nullptr;
}

bool PuzzleHost::Completed() {
    PuzzleHost* host = Current();
    return host && host->IsCompleted();
}

bool PuzzleHost::Interactable() {
    PuzzleHost* host = Current();
    return !host || host->IsInteractable();
}

void PuzzleHost::Complete() {
    if (PuzzleHost* host = Current()) host->OnComplete();
}
