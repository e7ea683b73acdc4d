#include "components/drop_down_row.h"

#include "components/centred_text.h"
#include "ui/dessin.h"

namespace vnl::components {

namespace {
constexpr double kBgHeight = 15.05;
constexpr double kTxtX = 2.3, kTxtY = 2.05;
constexpr surface::Rgb kFace = 0xF9F9F9;
constexpr surface::Rgb kFaceOver = 0xFFEDC8;
}  // namespace

dropDownRow::dropDownRow(const QString& label, double width) : width_(width) {
    bg_ = createChild("bg", 1);
    drawBg(false);
    txt_ = createTextField("txt", 2, kTxtX, kTxtY, width, kHeight - kTxtY);
    txt_->setSelectable(false);
    txt_->setFont(QStringLiteral("SimSun"), 12);
    txt_->setColor(0x000000);
    txt_->setAlign(surface::TextField::Align::Right);
    txt_->setText(label);
    centreText(*txt_, kLabelSample, 0, kBgHeight);
}

void dropDownRow::setOver(bool over) {
    if (over == over_) return;
    over_ = over;
    drawBg(over);
}

void dropDownRow::drawBg(bool over) {
    auto& g = bg_->graphics();
    g.clear();
    Dessin::arrondisPlace(g, 0, 0, width_, kBgHeight, 0, over ? kFaceOver : kFace, 100);
}

}  // namespace vnl::components
