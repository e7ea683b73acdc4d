#pragma once
// The four visible shapes of the host window, in window coordinates.

#include <QRegion>

namespace host {

QRegion loadingRegion();    // the loading box, centred on the window's middle column
QRegion inputOnlyRegion();  // the input panel alone, in the middle
QRegion fullRegion();       // the whole window, while the panels slide apart
QRegion twoPanelsRegion();  // input panel on the left, result panel beside it

}  // namespace host
