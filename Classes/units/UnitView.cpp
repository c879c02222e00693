// UnitView: holder of the installed view and the silent default.
// Depends on: nothing beyond UnitView.h.
#include "units/UnitView.h"

#include <utility>

namespace {

std::unique_ptr<UnitView>& Installed() {
    static std::unique_ptr<UnitView> view;
    return view;
}

}  // namespace

UnitView& UnitView::Get() {
    static UnitView silent;
    std::unique_ptr<UnitView>& view = Installed();
    return view ? *view : silent;
}

void UnitView::Install(std::unique_ptr<UnitView> view) {
    Installed() = std::move(view);
}
