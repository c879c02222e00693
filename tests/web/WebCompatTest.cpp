// The browser build's stand-ins, checked natively against the real thing:
// - the floating from_chars / to_chars of compat/charconv_float.h against the
//   standard library's (the save writes doubles with to_chars and reads them
//   back with from_chars, so a different text would change a save);
// - the XML reader of compat/pugixml against Debian's pugixml, on every
//   layout and data file of the game and on malformed input.
#include "platform/web/compat/charconv_float.h"

// The browser's reader, under a name of its own beside the real pugixml.
#define pugi webxml
#include "platform/web/compat/pugixml.cpp"
#undef pugi
#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Runs the browser build's number and XML code beside the standard library and the real pugixml in
// one native program. The number tests compare error codes, stop positions and exact bits when
// reading, and the text when writing. The XML tests load the same bytes into both readers, require
// the same verdict and walk the two trees in step through one recursive template. Apart from the
// buffer that is too small, the reference library's answer is the expected value, so no results
// are written out by hand.
TEST(WebCharconvTest, ReadsNumbersAsTheStandardLibraryDoes) {
    const char* const texts[] = {"1.5",      "-0",
                                 "0",        "42",
                                 "1e308",    "1e309",
                                 "-1e309",   "1e-400",
                                 "4.9e-324", "2.2250738585072014e-308",
                                 "abc",      "",
                                 " 1",       "+1",
                                 "0x1p3",    "inf",
                                 "-inf",     "nan",
                                 "1.5abc",   "1e",
                                 "1e+",      ".5",
                                 "5.",       "-.5",
                                 "1,5",      "123456789012345678901234567890"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string s = text;
        double mine = -7.0, real = -7.0;
        const auto a = qh::compat::fromChars(s.data(), s.data() + s.size(), mine);
        const auto b = std::from_chars(s.data(), s.data() + s.size(), real);
        EXPECT_EQ(a.ec, b.ec);
        EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data());
        if (std::isnan(real)) {
            EXPECT_TRUE(std::isnan(mine));
        } else {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(mine), std::bit_cast<std::uint64_t>(real));
        }
        float mineF = -7.0f, realF = -7.0f;
        const auto c = qh::compat::fromChars(s.data(), s.data() + s.size(), mineF);
        const auto d = std::from_chars(s.data(), s.data() + s.size(), realF);
        if (d.ec == std::errc{}) {
            EXPECT_EQ(c.ec, d.ec);
            if (!std::isnan(realF)) {
                EXPECT_EQ(mineF, realF);
            }
        }
    }
}

TEST(WebCharconvTest, WritesTheSameShortestTextAsTheStandardLibrary) {
    std::vector<double> values = {
        0.0,  -0.0,        1.0,  100.0, 0.1,       1.0 / 3.0, 1e21,
        1e22, 123456789.0, 1e16, 1e-5,  0.0001,    5e-324,    1.7976931348623157e308,
        -2.5, 1500.0,      0.3,  2e-7,  12345.678, INFINITY,  -INFINITY,
        NAN};
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Any 64 bits form a double, so random bits reach all exponents, large and tiny.
        // Infinities and NaN are skipped here because the list above already has them.
        const double v = std::bit_cast<double>(random());
        if (std::isfinite(v)) values.push_back(v);
        // Gives 0.00 to 19999.99 in steps of a hundredth.
        values.push_back(static_cast<double>(random() % 2000000) / 100.0);  // amounts like the game's
    }
    for (const double v : values) {
        // The shortest text of a double needs at most 24 characters, so 64 are enough for both
        // calls.
        char mine[64], real[64];
        const auto a = qh::compat::toChars(mine, mine + sizeof mine, v);
        const auto b = std::to_chars(real, real + sizeof real, v);
        // to_chars writes no closing zero, so the strings are built from the returned end pointer.
        ASSERT_EQ(std::string(mine, a.ptr), std::string(real, b.ptr))
            << "for the bits " << std::bit_cast<std::uint64_t>(v);
    }
    // 0.125 needs five characters and only three fit, so the call must report the lack of room
    // instead of writing past the end.
    char tiny[3];
    EXPECT_EQ(qh::compat::toChars(tiny, tiny + sizeof tiny, 0.125).ec, std::errc::value_too_large);
}

template <class A, class B>
void expectSameTree(const A& mine, const B& real, const std::string& where) {
    // The two node types are separate enums from two namespaces, so they are compared as numbers.
    // An ASSERT leaves only the current call: after a difference in a child, the parent goes on
    // with its next child and may report more.
    ASSERT_EQ(static_cast<int>(mine.type()), static_cast<int>(real.type())) << where;
    ASSERT_STREQ(mine.name(), real.name()) << where;
    ASSERT_STREQ(mine.value(), real.value()) << where;
    // The offset is the node's place in the source text. Other kinds, CDATA among them, are
    // compared by type, name and value alone.
    if (real.type() == pugi::node_element || real.type() == pugi::node_pcdata) {
        ASSERT_EQ(mine.offset_debug(), real.offset_debug()) << where << " <" << real.name() << ">";
    }
    auto ma = mine.attributes().begin();
    for (const pugi::xml_attribute& attribute : real.attributes()) {
        // The iterator on our side is moved by hand, so the end has to be checked before it is
        // dereferenced.
        ASSERT_NE(ma, mine.attributes().end()) << where << " lacks " << attribute.name();
        ASSERT_STREQ(ma->name(), attribute.name()) << where;
        ASSERT_STREQ(ma->value(), attribute.value()) << where << " @" << attribute.name();
        ++ma;
    }
    // The loop follows the real list only, so an extra attribute on our side shows up just here;
    // the check after the children does the same for nodes.
    ASSERT_EQ(ma, mine.attributes().end()) << where << " has more attributes";
    auto mc = mine.children().begin();
    int index = 0;
    for (const pugi::xml_node& child : real.children()) {
        if (child.type() == pugi::node_comment || child.type() == pugi::node_pi ||
            child.type() == pugi::node_declaration || child.type() == pugi::node_doctype) {
            continue;  // the default parse drops these; so does ours
        }
        ASSERT_NE(mc, mine.children().end()) << where << " lacks child " << index;
        // The path grows with each step, as in doc/a[0]/b[1], so a message names the exact node.
        // The index counts only the children that were not skipped.
        expectSameTree(*mc, child, where + "/" + child.name() + "[" + std::to_string(index++) + "]");
        ++mc;
    }
    ASSERT_EQ(mc, mine.children().end()) << where << " has more children";
}

TEST(WebXmlReaderTest, ReadsEveryGameFileAsPugixmlDoes) {
    namespace fs = std::filesystem;
    const fs::path root = QH_SOURCE_DIR;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(root / "res")) {
        if (entry.path().extension() == ".csb") files.push_back(entry.path());
    }
    for (const auto& entry : fs::directory_iterator(root / "res/GameRes/xml")) files.push_back(entry.path());
    // Without this, an empty or moved resource folder would let the loop pass with nothing
    // compared.
    ASSERT_GT(files.size(), 8u);
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        webxml::xml_document mine;
        pugi::xml_document real;
        const auto a = mine.load_buffer(text.data(), text.size());
        const auto b = real.load_buffer(text.data(), text.size());
        ASSERT_EQ(static_cast<bool>(a), static_cast<bool>(b))
            << file << ": " << a.description() << " / " << b.description();
        expectSameTree(mine, real, file.filename().string());
    }
}

TEST(WebXmlReaderTest, DecodesAndRefusesAsPugixmlDoes) {
    // No row says whether it should parse; the real pugixml decides, so a row can be added without
    // knowing the answer. The rows cover entities, line ends, CDATA, a doctype, white space in
    // attributes and a byte order mark, then tags, quotes and comments left open or mismatched.
    const char* const texts[] = {
        "<a x='1 &amp; 2' y=\"&lt;&#65;&#x42;\">t&gt;<b/>\r\n<![CDATA[<raw>]]></a>",
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x\">]><!-- c --><a>  <b>\tv\t</b></a>",
        "<a v='line\tone\ntwo'/>",
        "\xEF\xBB\xBF<a/>",
        "<a><b></a>",
        "<a>",
        "</a>",
        "<a x=1/>",
        "<a x='1></a>",
        "",
        "just text",
        "<a></b>",
        "<!-- open",
        "<a><![CDATA[x</a>",
        "<a>&#xZZ;</a>",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string s = text;
        webxml::xml_document mine;
        pugi::xml_document real;
        const auto a = mine.load_buffer(s.data(), s.size());
        const auto b = real.load_buffer(s.data(), s.size());
        ASSERT_EQ(static_cast<bool>(a), static_cast<bool>(b)) << a.description() << " / " << b.description();
        // Where both readers refuse the text, the equal verdict is enough and the partial trees
        // are not compared.
        if (b) expectSameTree(mine, real, "doc");
    }
}

}  // namespace
