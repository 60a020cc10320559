#pragma once

#include <cstddef>
#include <cstdint>

namespace vesk::workbook {

// Caps what pugixml may allocate while a workbook is read, so that a small file that
// inflates to millions of tiny elements fails with an error instead of exhausting memory.
// The cap holds on the current thread from construction to destruction; outside such a
// scope pugixml allocates as it always does. Allocations are counted, frees are not: the
// count bounds the peak of every document parsed within the scope together.
class XmlMemoryBudget
{
public:
    explicit XmlMemoryBudget(std::uint64_t bytes);
    ~XmlMemoryBudget();
    XmlMemoryBudget(const XmlMemoryBudget &) = delete;
    XmlMemoryBudget &operator=(const XmlMemoryBudget &) = delete;

    // True when the last parse in this scope stopped for want of budget.
    static bool exhausted();

private:
    XmlMemoryBudget *m_outer;
    std::uint64_t m_remaining;
    bool m_exhausted = false;

    friend void *budgetedAllocate(std::size_t size);
};

} // namespace vesk::workbook
