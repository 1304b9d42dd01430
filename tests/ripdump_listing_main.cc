// Lists scripts in one of ripdump's formats on standard output, for timing
// the reading and comparing listings by hand:
//   ripdump_listing [--format=json|text|check] [-H] FILE...
// Status 1 when a file cannot be read; nothing else is reported.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "ripdump/check_listing.h"
#include "ripdump/json_listing.h"
#include "ripdump/reading.h"
#include "ripdump/text_listing.h"

namespace {

// Runs each named file through a Source, the chosen Listing and one Sink that ends at standard
// output. The two adapters put stdio under the library's reader and writer interfaces. Main makes
// a new reader, source and listing per file, while the sink is shared by all files and flushed
// once after the last.
class FileReader final : public ripdump::CopyingReader {
 public:
  explicit FileReader(std::FILE* f) : f_(f) {}

 protected:
  long Read(char* buf, std::size_t cap) override {
    const std::size_t n = std::fread(buf, 1, cap, f_);
    // Bytes that came before an error are still handed over; -1 is for a call that got none, and 0
    // means the end of the file.
    return n == 0 && std::ferror(f_) ? -1 : static_cast<long>(n);
  }

 private:
  std::FILE* f_;
};

class StdoutWriter final : public ripdump::CopyingWriter {
 protected:
  bool Write(const char* data, std::size_t n) override {
    return std::fwrite(data, 1, n, stdout) == n;
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::string_view format = "text";
  bool show = false;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--format=")) {
      format = arg.substr(9);
    } else if (arg == "-H") {
      show = true;
    } else {
      files.push_back(argv[i]);
    }
  }
  // With two or more files the names are shown even without -H.
  show = show || files.size() > 1;
  // Has to come before any output on stdout. Unbuffered, fwrite's count reflects the real write,
  // so a failure shows in Write.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  auto out = std::make_unique<StdoutWriter>();
  ripdump::Sink sink(*out);
  int status = 0;
  for (const char* name : files) {
    std::FILE* f = std::fopen(name, "rb");
    if (f == nullptr) {
      status = 1;
      continue;
    }
    const ripdump::FileLabel label{name, show};
    std::unique_ptr<ripdump::Listing> listing;
    if (format == "json") {
      listing = std::make_unique<ripdump::JsonListing>(label);
    } else if (format == "check") {
      listing = std::make_unique<ripdump::CheckListing>(label);
    } else {
      // Any unrecognised format also ends up here.
      listing = std::make_unique<ripdump::TextListing>(label);
    }
    auto in = std::make_unique<FileReader>(f);
    ripdump::Source src(*in);
    if (ripdump::ReadScript(src, sink, *listing).read_error) status = 1;
    // FileReader does not close its FILE*, so it is closed here, once the reading is over.
    std::fclose(f);
  }
  return sink.Flush() ? status : 1;
}
