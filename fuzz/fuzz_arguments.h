// The command line of every fuzz target: libFuzzer reads the corpus and writes what it finds and
// the crashes by the names it was given, and a target's engine may move into a working directory
// of its own at its first input; each target makes those names absolute first, in
// LLVMFuzzerInitialize, so a corpus may be named relatively.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz_arguments {

// MORVANTA_CHECK_ARGS set in the environment (as for every program of ours) only checks the
// command line: the corpus it names must be there, and libFuzzer reads every flag (warning of one
// it does not know), prints its help and ends; nothing is prepared and nothing is run.
inline bool checking_only() {
    const char* check = std::getenv("MORVANTA_CHECK_ARGS");
    return check != nullptr && *check != 0;
}

// The flags of libFuzzer whose value names a file or a directory.
inline constexpr const char* PATH_FLAGS[] = {
    "-artifact_prefix=",    "-exact_artifact_path=", "-dict=",
    "-merge_control_file=", "-features_dir=",        "-mutation_graph_file=",
    "-data_flow_trace=",    "-seed_inputs=",
};

// `path` taken from the directory `from` unless it is absolute (a prefix as the prefix it is: its
// last part may be the start of a file name).
inline std::string absolute_from(const std::string& from, const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    return from + "/" + path;
}

// For LLVMFuzzerInitialize, which runs before libFuzzer reads its command line: libFuzzer reads
// the corpus and writes what it finds and the crashes by the names it was given, after the run has
// moved into the game directory. Every argument that names a file or a directory (the corpus
// directories and files, the flags of PATH_FLAGS; each of the comma-separated files of
// -seed_inputs, or its "@" list file) is made absolute from the directory the run started in, and
// the crashes go there unless -artifact_prefix or -exact_artifact_path says otherwise. The program
// itself stays as it was named: libFuzzer refuses to run when argv[0] changed, and it starts its
// workers and merge jobs by that name from the directory it was started in, which it never leaves.
inline void absolute_arguments(int* argc, char*** argv) {
    static std::vector<std::string> words;
    static std::vector<char*> pointers;
    const std::string from = std::filesystem::current_path().string();
    words.clear();
    bool artifacts_named = false;
    for (int i = 0; i < *argc; ++i) {
        std::string word = (*argv)[i];
        if (i == 0) {
            // Kept as it is (see above).
        } else if (word.empty() || word[0] != '-') {
            word = absolute_from(from, word);
            if (checking_only() && !std::filesystem::exists(word)) {
                std::fprintf(stderr, "%s: no corpus directory or input %s\n", (*argv)[0],
                             (*argv)[i]);
                std::exit(2);
            }
        } else {
            for (const char* flag : PATH_FLAGS) {
                const std::string name = flag;
                if (word.compare(0, name.size(), name) != 0) continue;
                const std::string value = word.substr(name.size());
                artifacts_named = artifacts_named || name == "-artifact_prefix=" ||
                                  name == "-exact_artifact_path=";
                std::string made;
                if (name != "-seed_inputs=") {
                    made = absolute_from(from, value);
                } else if (!value.empty() && value[0] == '@') {
                    made = "@" + absolute_from(from, value.substr(1));
                } else {
                    for (size_t at = 0; at <= value.size();) {
                        size_t comma = value.find(',', at);
                        if (comma == std::string::npos) comma = value.size();
                        made += (at == 0 ? "" : ",") +
                                absolute_from(from, value.substr(at, comma - at));
                        at = comma + 1;
                    }
                }
                word = name + made;
                break;
            }
        }
        words.push_back(std::move(word));
    }
    if (!artifacts_named) words.push_back("-artifact_prefix=" + from + "/");
    if (checking_only()) words.push_back("-help=1");
    pointers.clear();
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    *argc = int(words.size());
    *argv = pointers.data();
}

} // namespace fuzz_arguments
