/*
 * Owns a CRITICAL_SECTION on the heap, which is initialized after its allocation and deleted
 * before its memory is released.
 */
#include <qo/tal/osdep/critical_section.h>

namespace qo::tal::osdep {

CriticalSection::CriticalSection() : section(new CRITICAL_SECTION) {
  InitializeCriticalSection(section);
}

CriticalSection::~CriticalSection() {
  DeleteCriticalSection(section);
  delete section;
}

}  // namespace qo::tal::osdep
