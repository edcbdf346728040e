// An allocator for the solver's big tables: blocks of a megabyte or more are aligned to 2 MB
// and, on Linux, asked to be backed by huge pages, since the table's probes land anywhere in
// tens of megabytes and would otherwise spend much of their time missing the TLB.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

template <class T>
struct LargePageAllocator {
  using value_type = T;

  LargePageAllocator() = default;
  template <class U>
  LargePageAllocator(const LargePageAllocator<U>&) {}

  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
#if defined(__linux__)
    if (bytes >= LARGE) {
      void* block = std::aligned_alloc(HUGE_PAGE, Rounded(bytes));
      if (block == nullptr) {
        throw std::bad_alloc();
      }
      madvise(block, Rounded(bytes), MADV_HUGEPAGE);
      return static_cast<T*>(block);
    }
#endif
    return static_cast<T*>(::operator new(bytes));
  }

  void deallocate(T* block, std::size_t count) {
#if defined(__linux__)
    if (count * sizeof(T) >= LARGE) {
      std::free(block);
      return;
    }
#endif
    ::operator delete(block);
  }

  template <class U>
  bool operator==(const LargePageAllocator<U>&) const {
    return true;
  }

 private:
  static constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;
  static constexpr std::size_t LARGE = std::size_t{1} << 20;
  static constexpr std::size_t Rounded(std::size_t bytes) { return (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE; }
};
