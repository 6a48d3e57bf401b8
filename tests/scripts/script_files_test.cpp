// Every file of the four script folders opens with one line that names the maps and the
// object-event slots it holds, so that "the scripts of map 188" or "slot 1242" is found with one
// search:
//
//     // Maps 185, 187-189 (the guarded valley; calendar slot 203): object_event_0950-0967.
//
// The line may run over several comment lines and ends at the first full stop; a header may put
// `#pragma once` above it. "Every map" stands for the maps list of a script that goes wherever the
// player goes; "played by" or "shown by" before the slots marks a file of routines that those
// slots' scripts call. Every object-event script that the file declares or defines lies in the
// slots it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct SlotSpan {
    int first;
    int last;
};

// The opening sentence: the comment lines before the first #include (a leading `#pragma once`
// skipped), joined, up to the first line that ends in a full stop. Empty when the file does not
// open with a comment.
std::string opening_sentence(const std::string& text) {
    std::istringstream in(text);
    std::string line, sentence;
    bool first = true;
    while (std::getline(in, line)) {
        if (first && line == "#pragma once") continue;
        first = false;
        if (line.rfind("// ", 0) != 0) return {};
        if (!sentence.empty()) sentence += ' ';
        sentence += line.substr(3);
        if (sentence.back() == '.') return sentence;
    }
    return {};
}

std::vector<SlotSpan> slot_spans(const std::string& list) {
    std::vector<SlotSpan> out;
    static const std::regex one(R"((\d{4})(?:-(\d{4}))?)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), one);
         it != std::sregex_iterator(); ++it) {
        const int first = std::stoi((*it)[1]);
        out.push_back({first, (*it)[2].matched ? std::stoi((*it)[2]) : first});
    }
    return out;
}

// What is wrong with the opening of a script file (`text` is the whole file), or "" when nothing.
std::string opening_problem(const std::string& text) {
    const std::string sentence = opening_sentence(text);
    if (sentence.empty()) return "the file does not open with a comment that ends in a full stop";
    static const std::regex shape(R"(^(?:Maps? \d+(?:-\d+)?(?:, \d+(?:-\d+)?)*|Every map))"
                                  R"((?: \([^()]*\))?: (?:(?:played|shown) by )?)"
                                  R"(object_event_(\d{4}(?:-\d{4})?(?:, \d{4}(?:-\d{4})?)*)\.$)");
    std::smatch m;
    if (!std::regex_match(sentence, m, shape))
        return "the opening comment is not \"Maps LIST (what): object_event_RANGES.\": \"" +
               sentence + "\"";
    const std::vector<SlotSpan> spans = slot_spans(m[1]);
    for (size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].first > spans[i].last || (i > 0 && spans[i - 1].last >= spans[i].first))
            return "the slot ranges do not ascend: \"" + std::string(m[1]) + "\"";
    }
    constexpr std::string_view DEF = "void object_event_";
    for (size_t at = text.find(DEF); at != std::string::npos; at = text.find(DEF, at + 1)) {
        const size_t digits = at + DEF.size();
        const size_t paren = text.find_first_not_of(' ', digits + 4);
        if (paren == std::string::npos || text[paren] != '(') continue;
        const std::string number = text.substr(digits, 4);
        if (number.find_first_not_of("0123456789") != std::string::npos) continue;
        const int slot = std::stoi(number);
        bool named = false;
        for (const SlotSpan& s : spans) named = named || (slot >= s.first && slot <= s.last);
        if (!named) return "object_event_" + number + " lies outside the named slots";
    }
    return "";
}

TEST(ScriptFiles, OpeningCommentShape) {
    struct Case {
        const char* name;
        const char* text;
        const char* problem; // a part of the problem reported; "" when the opening is right
    };
    constexpr const char* NO_COMMENT = "does not open with a comment";
    constexpr const char* SHAPE = "is not \"Maps LIST";
    const Case cases[] = {
        {"one line", "// Map 67 (the test): object_event_1233-1240, 1242.\n#include \"a.h\"\n", ""},
        {"over two lines, then the description",
         "// Maps 61-64, 66 (the camps; calendar slot 129): object_event_1200-1202,\n"
         "// 1206-1211.\n//\n// The episode of the two camps.\n#include \"a.h\"\n",
         ""},
        {"a header under #pragma once",
         "#pragma once\n// Every map (the doors): object_event_0006-0007, 0060.\n"
         "void object_event_0006();\nvoid object_event_0060();\n",
         ""},
        {"a file of routines", "// Maps 1-2, 6 (the endings): played by object_event_1309.\n", ""},
        {"no opening comment", "#include \"a.h\"\nvoid object_event_0020() {}\n", NO_COMMENT},
        {"the comment after the first include", "#include \"a.h\"\n// Map 10: object_event_0020.\n",
         NO_COMMENT},
        {"a sentence that never ends", "// Map 10: object_event_0020\n#include \"a.h\"\n",
         NO_COMMENT},
        {"a description only", "// The residents of map 10.\n#include \"a.h\"\n", SHAPE},
        {"maps but no slot", "// Map 10 (the residents): the idlers.\n#include \"a.h\"\n", SHAPE},
        {"slots but no maps", "// object_event_0020-0021.\n#include \"a.h\"\n", SHAPE},
        {"slots of three digits", "// Map 10: object_event_20-21.\n", SHAPE},
        {"ranges out of order", "// Map 10: object_event_0030, 0020-0021.\n", "do not ascend"},
        {"a reversed range", "// Map 10: object_event_0030-0020.\n", "do not ascend"},
        {"a script outside the named slots",
         "// Map 10: object_event_0020-0021.\n#include \"a.h\"\nvoid object_event_0022() {}\n",
         "object_event_0022 lies outside"},
    };
    for (const Case& c : cases) {
        const std::string problem = opening_problem(c.text);
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "") << c.name;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
}

// The source tree's script folder. A relative __FILE__ (a compiler cache may rewrite the path) is
// relative to the build folder, which also holds the test program.
std::filesystem::path scripts_root() {
    std::filesystem::path source(__FILE__);
    if (source.is_relative())
        source = std::filesystem::read_symlink("/proc/self/exe").parent_path() / source;
    // This file is tests/scripts/script_files_test.cpp.
    return source.parent_path().parent_path().parent_path() / "scripts";
}

TEST(ScriptFiles, EveryScriptFileNamesItsMapsAndSlots) {
    const std::filesystem::path root = scripts_root();
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"home", "towns", "episodes", "openworld"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext == ".cpp" || ext == ".h") files.push_back(entry.path());
        }
    }
    ASSERT_FALSE(files.empty()) << "no script files under " << root;
    for (const auto& path : files) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(opening_problem(text.str()), "") << path.string();
    }
}

} // namespace
