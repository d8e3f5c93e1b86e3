// The title's scene ids are one vocabulary (src/common/activity/shell/SceneIds.h). A scene
// id written as a number anywhere else in src/ is a second copy that drifts from it; this
// reads the vocabulary's numbers and finds them in the shapes a scene id takes in code.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Named too: in a unity batch the other source rules' unnamed namespace is this one.
namespace scene_ids {

namespace fs = std::filesystem;

std::string const kRoot = SOURCE_DIR;
char const kVocabulary[] = "src/common/activity/shell/SceneIds.h";

struct Token {
    enum Kind { eName, eNumber, eString, ePunct } kind;
    std::string text;
    int line;
};

std::string ReadFile(fs::path const& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The code's tokens: comments dropped, every string or character literal one token.
std::vector<Token> CodeTokens(std::string const& text)
{
    std::vector<Token> out;
    int line = 1;
    size_t i = 0;
    size_t const n = text.size();
    auto skipTo = [&](size_t end) {
        for (; i < end && i < n; ++i)
            line += text[i] == '\n' ? 1 : 0;
    };
    while (i < n) {
        char const c = text[i];
        if (text.compare(i, 2, "//") == 0) {
            size_t const end = text.find('\n', i);
            skipTo(end == std::string::npos ? n : end);
        } else if (text.compare(i, 2, "/*") == 0) {
            size_t const end = text.find("*/", i + 2);
            skipTo(end == std::string::npos ? n : end + 2);
        } else if (c == '"' || c == '\'') {
            int const at = line;
            size_t j = i + 1;
            while (j < n && text[j] != c && text[j] != '\n')
                j += text[j] == '\\' ? 2 : 1;
            skipTo(j + 1);
            out.push_back({Token::eString, "\"\"", at});
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            size_t j = i;
            while (j < n && (IsNameChar(text[j]) || text[j] == '.' || text[j] == '\''))
                ++j;
            out.push_back({Token::eNumber, text.substr(i, j - i), line});
            i = j;
        } else if (IsNameChar(c)) {
            size_t j = i;
            while (j < n && IsNameChar(text[j]))
                ++j;
            out.push_back({Token::eName, text.substr(i, j - i), line});
            i = j;
        } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            skipTo(i + 1);
        } else {
            size_t len = 1;
            for (char const* op : {"==", "!=", "<=", ">=", "::", "->"})
                if (text.compare(i, 2, op) == 0)
                    len = 2;
            out.push_back({Token::ePunct, text.substr(i, len), line});
            i += len;
        }
    }
    return out;
}

// The vocabulary's ids: every "eName = number" of its enumeration.
std::set<uint32_t> VocabularyIds(std::string const& text)
{
    std::set<uint32_t> ids;
    std::vector<Token> const t = CodeTokens(text);
    for (size_t i = 0; i + 2 < t.size(); ++i)
        if (t[i].kind == Token::eName && t[i].text[0] == 'e' && t[i + 1].text == "=" && t[i + 2].kind == Token::eNumber)
            ids.insert(static_cast<uint32_t>(std::stoul(t[i + 2].text)));
    return ids;
}

// A decimal literal (with or without its u) whose value is one of the ids.
bool IsIdLiteral(Token const& t, std::set<uint32_t> const& ids)
{
    if (t.kind != Token::eNumber || (t.text.size() > 1 && t.text[0] == '0'))
        return false;
    std::string digits = t.text;
    if (!digits.empty() && (digits.back() == 'u' || digits.back() == 'U'))
        digits.pop_back();
    if (digits.empty() || digits.size() > 9)
        return false;
    for (char c : digits)
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
            return false;
    return ids.count(static_cast<uint32_t>(std::stoul(digits))) != 0;
}

// A name about scenes: a scene, its id or record, an activity, a mini-game.
bool IsSceneName(Token const& t)
{
    if (t.kind != Token::eName)
        return false;
    std::string lower;
    for (char c : t.text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("scene") != std::string::npos || lower.find("minigame") != std::string::npos ||
           lower.find("activit") != std::string::npos;
}

bool IsOneOf(Token const& t, std::initializer_list<char const*> texts)
{
    for (char const* s : texts)
        if (t.kind == Token::ePunct && t.text == s)
            return true;
    return false;
}

// "line: number" for every id written as a number in one of these shapes: a table row
// that starts with an id and a name ({13, "Adventure", ...}); numbers handed to, set in
// or compared with a scene name (GetSceneDataFromTable(28), kFirstScene = 10,
// MiniGames[4] = {16, 17}, id == 28 beside a scene name on the other side).
std::vector<std::string> LiteralIds(std::string const& text, std::set<uint32_t> const& ids)
{
    std::vector<Token> const t = CodeTokens(text);
    std::map<int, std::string> found;
    auto note = [&](Token const& tok) { found[tok.line] += (found[tok.line].empty() ? "" : " ") + tok.text; };
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].text == "{" && i + 3 < t.size() && IsIdLiteral(t[i + 1], ids) && t[i + 2].text == "," &&
            t[i + 3].kind == Token::eString)
            note(t[i + 1]);
        if (IsIdLiteral(t[i], ids) && i + 2 < t.size() && IsOneOf(t[i + 1], {"==", "!=", "<", ">", "<=", ">="}) &&
            IsSceneName(t[i + 2]))
            note(t[i]);
        if (!IsSceneName(t[i]))
            continue;
        // Past an index or an empty call: MiniGames[4] = ..., GetSceneId() == ...
        size_t j = i + 1;
        if (j < t.size() && t[j].text == "[") {
            while (j < t.size() && t[j].text != "]")
                ++j;
            ++j;
        } else if (j + 1 < t.size() && t[j].text == "(" && t[j + 1].text == ")") {
            j += 2;
        }
        if (j >= t.size() || !IsOneOf(t[j], {"(", "=", "==", "!=", "<", ">", "<=", ">=", "{"}))
            continue;
        ++j;
        if (j < t.size() && t[j].text == "{")
            ++j;
        for (; j < t.size() && t[j].kind == Token::eNumber; j += 2) {
            if (IsIdLiteral(t[j], ids))
                note(t[j]);
            if (j + 1 >= t.size() || t[j + 1].text != ",")
                break;
        }
    }
    std::vector<std::string> out;
    for (auto const& f : found)
        out.push_back(std::to_string(f.first) + ": " + f.second);
    return out;
}

TEST(SceneIdLiterals, TheCheckFindsTheShapesAndNothingElse)
{
    std::set<uint32_t> const ids = VocabularyIds("enum SceneId { eA = 9, eB = 13, eC = 28, eLast = eC, };");
    EXPECT_EQ(ids, (std::set<uint32_t>{9, 13, 28}));
    std::string const code = "Row const kRows[] = {\n"
                             "    {13, \"Adventure\", {28, 28}},\n" // 2: a row
                             "};\n"
                             "const uint32_t kFirstScene = 9;\n"                        // 4: a setting
                             "uint32_t const MiniGames[2] = {9u, 13};\n"                // 5: a list
                             "if (GetSceneId() == 28) Go(GetSceneDataFromTable(13));\n" // 6: both
                             "if (28 != m_uSceneId) {}\n"                               // 7: reversed
                             "// scene 13 opens it; \"scene 28\"\n"                     // 8: words only
                             "m_pScene(scene), m_uArrows(13), vo[13] = Scene::kOther;\n"
                             "SetSideTrip(S::eAdventure); Scene(0x1C); Scene(13.5); Scene(130);\n"
                             "/* GetSceneDataFromTable(13)\n"
                             "   spans lines */ char level[13];\n"
                             "Go(\"13\", kScene);\n";
    std::vector<std::string> const want = {"2: 13", "4: 9", "5: 9u 13", "6: 28 13", "7: 28"};
    EXPECT_EQ(LiteralIds(code, ids), want);
}

TEST(SceneIdLiterals, NoSceneIdIsWrittenAsANumberOutsideTheVocabulary)
{
    // Each id stands once, by name, in the vocabulary; everything else names it.
    std::set<uint32_t> const ids = VocabularyIds(ReadFile(fs::path(kRoot) / kVocabulary));
    ASSERT_EQ(ids.size(), 36u) << "the vocabulary was not read";
    EXPECT_EQ(*ids.begin(), 9u);
    EXPECT_EQ(*ids.rbegin(), 44u);

    std::vector<std::string> bad;
    size_t files = 0;
    for (fs::directory_entry const& e : fs::recursive_directory_iterator(fs::path(kRoot) / "src")) {
        std::string const ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::string const file = fs::relative(e.path(), kRoot).generic_string();
        if (file == kVocabulary)
            continue;
        ++files;
        for (std::string const& at : LiteralIds(ReadFile(e.path()), ids))
            bad.push_back(file + ":" + at);
    }
    EXPECT_GT(files, 100u);
    std::string lines;
    for (std::string const& b : bad)
        lines += "\n  " + b;
    EXPECT_TRUE(bad.empty()) << "scene ids written as numbers:" << lines;
}

} // namespace scene_ids
} // namespace
