// How this build's programs were made, where a test's memory limits depend
// on it: AddressSanitizer and ThreadSanitizer reserve far more address
// space than the limits allow, and a program linked dynamically needs the
// loader to map its libraries, which they do not leave room for either.
#pragma once

namespace testing_build {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

#ifdef VSCR_LINKED_STATICALLY
inline constexpr bool kLinkedStatically = true;
#else
inline constexpr bool kLinkedStatically = false;
#endif

// Why a test of the memory a program takes, or of limits on it, cannot
// run in this build; nullptr when it can.
inline const char* WhyNoMemoryTest() {
  if (kSanitized) return "sanitizers reserve far more memory than the test allows";
  if (!kLinkedStatically)
    return "the programs are linked dynamically: their libraries take more memory than the test "
           "allows";
  return nullptr;
}

}  // namespace testing_build
