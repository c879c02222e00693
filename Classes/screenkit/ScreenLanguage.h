// ScreenLanguage: the device-language choices every screen makes the same way:
// Korean keeps what the layout holds, Japanese and every other language swap
// in their own pictures, curtain skin and (Japanese only) label font.
// Depends on: eng::getCurrentLanguage, engine/ui/Text.
#pragma once

#include <string>

namespace eng {
class Node;
class Text;
class TextField;
}  // namespace eng

class ScreenLanguage {
public:
    static constexpr const char* kJapaneseFont = "res/GameRes/font/font_jp.ttf";

    static bool IsKorean();
    static bool IsJapanese();

    // The curtain skin: "scene" (Korean), "scenejp" (Japanese), "sceneen" (all others).
    static const char* CurtainSkin();

    // A skeleton skin that carries words, in the device language: `base`
    // (Korean), base + "jp" (Japanese), base + "en" (every other language).
    static std::string SkinFor(const std::string& base);

    // One of three texts by language (Korean, Japanese, every other language).
    static const std::string& Pick(const std::string& korean, const std::string& japanese,
                                   const std::string& other);

    // In Japanese the label takes the Japanese font at the layout's size (a
    // boxed label shrinks itself where a line would not fit); other languages
    // keep the layout's font. Null is ignored.
    static void LocaliseFont(eng::Text* label);
    static void LocaliseFont(eng::TextField* field);
    // Every label under `root` whose layout text names a UI entry ("@ui:52")
    // shows that entry in the device language, in the language's font.
    static void LocaliseLayout(eng::Node* root);

    // Replaces the picture of a Sprite (ImageView included) or the normal picture of a
    // Button); other nodes and null are reported and left alone.
    static void SetPicture(eng::Node* node, const std::string& picture);
};
