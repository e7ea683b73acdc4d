// The font system's first use is slow: fontconfig reads its configuration and caches,
// and each face file is opened and its tables parsed. These helpers move that work to
// where it costs the first screen least.
#pragma once

#include <QString>

#include <thread>
#include <vector>

namespace surface {

// Reads fontconfig's configuration and caches on a thread of its own. Made before the
// application connects to the display, the reading runs beside that connection rather
// than in the first text measured after it. Waits for the thread when destroyed.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the reading is done (at once if it already is).
    void wait();

private:
    std::thread thread_;
};

// A face the screens will use: the family they name (before substitution), its pixel
// size and weight.
struct FaceUse {
    QString family;
    double pixelSize;
    bool bold = false;
};

// Opens the substitutes of these faces and shapes a Chinese sample with each, so that
// the first text laid out with them finds the faces open. Runs on the calling thread,
// whose font caches it fills (the GUI thread's, for the screens).
void preloadFaces(const std::vector<FaceUse>& faces);

}  // namespace surface
