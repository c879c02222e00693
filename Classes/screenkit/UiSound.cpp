// UiSound: click and alert. Depends on: engine/services/AudioEngine.
#include "screenkit/UiSound.h"

#include "engine/services/AudioEngine.h"

void UiSound::PlayClick() {
    eng::audio().playEffect(kClick);
}

void UiSound::PlayAlert() {
    eng::audio().playEffect(kAlert);
}
