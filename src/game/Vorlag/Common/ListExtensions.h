#pragma once
// Small list helpers of the framework.

#include <utility>
#include <vector>

namespace game {

struct ListExtensions {
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    return list;
  }
  // True for no list and for an empty one.
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return list == nullptr || list->empty();
  }
  template <class T>
  static void Swap(std::vector<T>& list, size_t indexA, size_t indexB) {
    if (indexA < list.size() && indexB < list.size()) std::swap(list[indexA], list[indexB]);
  }
};

// The remaining elements of an iterator range as a sequence to walk once.
template <class It>
struct EnumeratorRange {
  It first;
  It last;
  It begin() const { return first; }
  It end() const { return last; }
};

struct EnumeratorExtensions {
  template <class It>
  static EnumeratorRange<It> ToEnumerable(It current, It end) {
    return {current, end};
  }
};

}  // namespace game
