#pragma once
// The column header of the detail table (`vnl::components::tableHead`): the button
// "期数/月份" that switches every row's first column between month and period, the
// column captions, and the box that opens or closes all months of a combination loan.
// Until a calculation has said which kind of loan it shows ("handleTHead"), the button
// is disabled and the combination columns are hidden.

#include <QStringList>

#include <array>

#include "components/listening_object.h"

namespace surface {
class TextField;
}

namespace vnl {
class ExpandBox;
class PeriodButtonFace;
}  // namespace vnl

namespace vnl::events {
struct HandleTHead;
}

namespace vnl::components {

class tableHead : public ListeningObject {
public:
    tableHead();

    // The event of that name: `id` 0 lays the columns out for one loan, otherwise for a
    // combination loan; either way the button comes on.
    void handleTHead(const events::HandleTHead& evt);

    // The titles of the columns that show, left to right: "期数/月份", "类型" for a
    // combination loan, then the four amounts'.
    QStringList columnTitles() const;

    // Puts the expand-all box back on plus (all months closed).
    void resetCollapse();

    surface::DisplayObject* updateBtn() const { return updateBtn_; }
    ExpandBox* collapseBtn() const { return collapseBtn_; }
    surface::TextField* t(int column) const;

protected:
    void onLoad() override;

private:
    void layout(bool combination);
    void collapseAll();

    std::array<surface::TextField*, 5> captions_{};
    surface::DisplayObject* updateBtn_ = nullptr;
    surface::TextField* label_ = nullptr;
    PeriodButtonFace* face_ = nullptr;
    ExpandBox* collapseBtn_ = nullptr;
};

}  // namespace vnl::components
