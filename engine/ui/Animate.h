// Animate: a frame animation. It shows a list of pictures on a Sprite (or the
// normal picture of a Button), each for `delayPerFrame` seconds, `loops`
// times through the list; duration = frames x delay x loops. Frame i of a
// round shows from i x delay on; the last frame stays when the action ends,
// unless restoreOriginalFrame puts the picture back that the target had when
// the action started. For endless animation wrap it in RepeatForever.
// A target of another type, or an empty list, leaves the target alone.
// Depends on: engine/core/ActionInterval, engine/ui/Sprite, engine/ui/Button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ActionInterval.h"

namespace eng {

class Animate : public ActionInterval {
public:
    // A delay at or below zero makes an instant animation that shows the last
    // frame; loops below 1 count as 1.
    static std::unique_ptr<Animate> create(std::vector<std::string> frames, float delayPerFrame,
                                           unsigned loops = 1, bool restoreOriginalFrame = false);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    const std::vector<std::string>& getFrames() const { return _frames; }
    float getDelayPerFrame() const { return _delay; }
    unsigned getLoops() const { return _loops; }
    // Index of the frame shown now, -1 before the first update.
    int getCurrentFrameIndex() const { return _current; }

private:
    Animate(std::vector<std::string> frames, float delayPerFrame, unsigned loops, bool restoreOriginalFrame);
    void show(const std::string& picture);
    // The picture the target shows now; null for a target of another type.
    static const std::string* currentPictureOf(Node* target);

    std::vector<std::string> _frames;
    float _delay;
    unsigned _loops;
    bool _restoreOriginal;
    std::string _originalPicture;
    int _current = -1;
    bool _warned = false;
};

}  // namespace eng
