// A long option of a command line, "--name" or "--name=value", found in a
// program's table of options by its whole name or by any beginning that
// names one option alone, as GNU's programs take them. Its value is what
// follows "=", or else the next argument when the option takes one.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace io {

template <typename Option>
struct LongOptionFound {
  const Option* option = nullptr;
  std::string_view value;
  bool has_value = false;       // given after "=" rather than as the next argument
  const char* fault = nullptr;  // why the argument names no option as it stands
};

// The option that `args[i]`, which starts with "--", names, from `options`
// (rows with a `name` and whether it `takes_value`); `i` moves past a value
// taken from the next argument.
template <typename Option>
LongOptionFound<Option> FindLongOption(std::span<const Option> options,
                                       const std::vector<std::string>& args, std::size_t& i) {
  LongOptionFound<Option> found;
  const std::string_view body = std::string_view(args[i]).substr(2);
  const std::string_view name = body.substr(0, body.find('='));
  int matches = 0;
  for (const Option& option : options) {
    if (option.name == name) {
      found.option = &option;
      matches = 1;
      break;
    }
    if (option.name.starts_with(name)) {
      found.option = &option;
      ++matches;
    }
  }
  if (matches == 0 || name.empty()) return found.fault = "unknown option", found;
  if (matches > 1) return found.fault = "ambiguous option", found;
  found.has_value = body.find('=') != std::string_view::npos;
  if (found.option->takes_value) {
    if (found.has_value)
      found.value = body.substr(name.size() + 1);
    else if (i + 1 < args.size())
      found.value = args[++i];
    else
      found.fault = "needs a value";
  } else if (found.has_value) {
    found.fault = "takes no value";
  }
  return found;
}

}  // namespace io
