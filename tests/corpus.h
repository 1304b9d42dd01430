// The collection of real scripts beside the project, when there is one.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vscr::testing {

// VSCR_CORPUS in the environment, or the folder the build was set up with.
inline std::filesystem::path CorpusDir() {
  const char* dir = std::getenv("VSCR_CORPUS");
  return dir != nullptr && *dir != '\0' ? dir : VSCR_CORPUS_DIR;
}

// Every script in the corpus, in a fixed order; empty when it is absent.
inline std::vector<std::filesystem::path> CorpusScripts() {
  std::vector<std::filesystem::path> scripts;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(CorpusDir(), ec)) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (entry.is_regular_file() && ext == ".rip") scripts.push_back(entry.path());
  }
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vscr::testing
