#pragma once
// What a right click offers and what the clipboard carries, without the surface knowing
// what the objects are: an object may have a context menu and a copy text.

#include <functional>
#include <vector>

#include <QString>

namespace surface {

struct MenuItem {
    QString label;
    bool enabled = true;
    // Runs as an event of its own when the item is chosen.
    std::function<void()> run;
};
using MenuItems = std::vector<MenuItem>;

// The host's clipboards: the ordinary one (Ctrl+C, Ctrl+V) and the X11 primary selection
// (what is selected, pasted with the middle button). A host without a primary selection
// keeps it to itself.
enum class ClipboardMode { Clipboard, Selection };

struct ClipboardHandler {
    std::function<QString(ClipboardMode)> text;
    std::function<void(const QString&, ClipboardMode)> setText;
};

}  // namespace surface
