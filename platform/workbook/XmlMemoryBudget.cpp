#include "platform/workbook/XmlMemoryBudget.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <mutex>

namespace vesk::workbook {

namespace {

thread_local XmlMemoryBudget *currentBudget = nullptr;

// pugixml's own functions are malloc and free: blocks allocated before these were installed
// are freed correctly, so installing them late is safe.
void plainDeallocate(void *pointer)
{
    std::free(pointer);
}

} // namespace

void *budgetedAllocate(std::size_t size)
{
    XmlMemoryBudget *budget = currentBudget;
    if (budget != nullptr) {
        if (size > budget->m_remaining) {
            budget->m_exhausted = true;
            return nullptr;
        }
        budget->m_remaining -= size;
    }
    return std::malloc(size);
}

XmlMemoryBudget::XmlMemoryBudget(std::uint64_t bytes)
    : m_outer(currentBudget)
    , m_remaining(bytes)
{
    static std::once_flag installed;
    std::call_once(installed,
                   [] { pugi::set_memory_management_functions(budgetedAllocate, plainDeallocate); });
    currentBudget = this;
}

XmlMemoryBudget::~XmlMemoryBudget()
{
    currentBudget = m_outer;
}

bool XmlMemoryBudget::exhausted()
{
    return currentBudget != nullptr && currentBudget->m_exhausted;
}

} // namespace vesk::workbook
