#pragma once
// A short-lived list for the walks of object trees (activation, teardown),
// taken from lists kept between calls. Those walks run once per object of a
// scene that loads or unloads; a fresh vector each time would cost an
// allocation and a free per object. The walks run callbacks that may start
// another walk, so each nesting level leases a list of its own.
// Main thread only, like object creation.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T>
class ScratchList {
 public:
  ScratchList() : list_(Take()) {}
  ~ScratchList() {
    list_.clear();
    --State().depth;
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  std::vector<T>& operator*() { return list_; }
  std::vector<T>* operator->() { return &list_; }

 private:
  struct Lists {
    std::vector<std::unique_ptr<std::vector<T>>> free;
    size_t depth = 0;
  };
  static Lists& State() {
    // Never destroyed: objects of static lifetime may still walk trees at exit.
    static Lists* lists = new Lists();
    return *lists;
  }
  static std::vector<T>& Take() {
    Lists& lists = State();
    if (lists.depth == lists.free.size()) lists.free.push_back(std::make_unique<std::vector<T>>());
    return *lists.free[lists.depth++];
  }

  std::vector<T>& list_;
};

}  // namespace engine
