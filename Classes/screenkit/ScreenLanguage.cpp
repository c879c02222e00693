// ScreenLanguage: language-dependent pictures, skins and fonts.
// Depends on: eng::getCurrentLanguage, engine/ui (Text, Sprite, Button), eng::logMessage.
#include "screenkit/ScreenLanguage.h"

#include "data/LanguageData.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

// Sorts the device language into Korean, Japanese or everything else and applies that choice to
// skins, fonts, texts and pictures. The language is asked for on each call and not stored, so a
// change affects later calls but not widgets already set.
bool ScreenLanguage::IsKorean() {
    return eng::getCurrentLanguage() == eng::LanguageType::KOREAN;
}

bool ScreenLanguage::IsJapanese() {
    return eng::getCurrentLanguage() == eng::LanguageType::JAPANESE;
}

const char* ScreenLanguage::CurtainSkin() {
    if (IsKorean()) return "scene";
    if (IsJapanese()) return "scenejp";
    return "sceneen";
}

// In English the base "scene" gives "sceneen", the same name CurtainSkin returns.
std::string ScreenLanguage::SkinFor(const std::string& base) {
    if (IsKorean()) return base;
    return base + (IsJapanese() ? "jp" : "en");
}

// Returns a reference to one of its arguments, so a result kept past the statement must not come
// from a temporary string.
const std::string& ScreenLanguage::Pick(const std::string& korean, const std::string& japanese,
                                        const std::string& other) {
    if (IsKorean()) return korean;
    if (IsJapanese()) return japanese;
    return other;
}

void ScreenLanguage::LocaliseFont(eng::Text* label) {
    if (label == nullptr || !IsJapanese()) return;
    label->setFontName(kJapaneseFont);
}

void ScreenLanguage::LocaliseFont(eng::TextField* field) {
    if (field == nullptr || !IsJapanese()) return;
    field->setFontName(kJapaneseFont);
}

void ScreenLanguage::LocaliseLayout(eng::Node* root) {
    if (root == nullptr) return;
    if (auto* label = dynamic_cast<eng::Text*>(root)) {
        const int line = LanguageData::UiReference(label->getString());
        // A negative line means ordinary text, which keeps both its wording and its font.
        if (line >= 0) {
            LocaliseFont(label);
            // This overwrites the reference in the label, so showing another language later needs
            // a freshly loaded layout.
            label->setString(LanguageData::getInstance().GetUi(line));
        }
    }
    for (eng::Node* child : root->getChildren()) LocaliseLayout(child);
}

void ScreenLanguage::SetPicture(eng::Node* node, const std::string& picture) {
    // A dynamic_cast of null gives null, so a null node falls through both casts to the log
    // branch, which checks for it before reading the name.
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
        sprite->setTexture(picture);
    } else if (auto* button = dynamic_cast<eng::Button*>(node)) {
        button->loadTextureNormal(picture);
    } else {
        eng::logMessage(
            "ScreenLanguage: cannot show \"" + picture + "\" on " +
            (node != nullptr ? "\"" + node->getName() + "\", which has no picture" : "a missing node"));
    }
}
