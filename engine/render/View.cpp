// View: the current view, its factory and the surface attributes.
// Depends on: engine/core/Director.
#include "engine/render/View.h"

#include <utility>

#include "engine/core/Director.h"

namespace eng {

namespace {

// Keeps one owned view and one factory in a function-local static; creating a view runs the
// factory, sets the Director's zoom, then goes through setView, which installs the view and passes
// on its frame size. The headless class here stands in when no window is made.
class HeadlessView final : public View {
public:
    HeadlessView(std::string title, Size frame) : _title(std::move(title)), _frame(frame) {}
    Size getFrameSize() const override { return _frame; }
    bool isWindow() const override { return false; }
    const std::string& getTitle() const override { return _title; }

private:
    std::string _title;
    Size _frame;
};

struct ViewState {
    ViewFactory factory;
    std::unique_ptr<View> view;
};

ViewState& state() {
    static ViewState instance;
    return instance;
}

}  // namespace

void setViewFactory(ViewFactory factory) {
    state().factory = std::move(factory);
}

bool hasView() {
    return state().view != nullptr;
}
View* getView() {
    return state().view.get();
}

View* setView(std::unique_ptr<View> view) {
    state().view = std::move(view);
    // A null view clears the current one and leaves the Director's frame size as it was.
    if (state().view) {
        const Size frame = state().view->getFrameSize();
        Director::getInstance()->setFrameSize(frame.width, frame.height);
    }
    return state().view.get();
}

View* createView(const std::string& title, Size frameSize, float zoom) {
    std::unique_ptr<View> view;
    if (state().factory) view = state().factory(title, frameSize, zoom);
    // Also covers a factory that returns null. The earlier view stays alive until setView replaces
    // it, so both exist briefly.
    if (!view) view = std::make_unique<HeadlessView>(title, frameSize);
    Director::getInstance()->setFrameZoomFactor(zoom);
    return setView(std::move(view));
}

void releaseView() {
    state().view.reset();
}

}  // namespace eng
