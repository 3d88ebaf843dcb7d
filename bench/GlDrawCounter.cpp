// The counting stand-ins of libepoxy's draw entry points. Each calls the one it replaced; when that
// was still libepoxy's resolver, which writes the real function into the pointer on its first call,
// the real one is kept and the stand-in put back.
#include "GlDrawCounter.h"

#include <epoxy/gl.h>

namespace {

std::uint64_t s_glDraws = 0;

template <class Fn>
struct CountedEntry {
    Fn* slot;  // libepoxy's pointer
    Fn real;
};

CountedEntry<PFNGLDRAWARRAYSPROC> s_arrays{&epoxy_glDrawArrays, nullptr};
CountedEntry<PFNGLDRAWELEMENTSPROC> s_elements{&epoxy_glDrawElements, nullptr};
CountedEntry<PFNGLDRAWARRAYSINSTANCEDPROC> s_arraysInstanced{&epoxy_glDrawArraysInstanced, nullptr};
CountedEntry<PFNGLDRAWELEMENTSINSTANCEDPROC> s_elementsInstanced{&epoxy_glDrawElementsInstanced, nullptr};

template <class Fn, class... Args>
void CallCounted(CountedEntry<Fn>& entry, Fn self, Args... args) {
    ++s_glDraws;
    entry.real(args...);
    if (*entry.slot != self) {
        entry.real = *entry.slot;
        *entry.slot = self;
    }
}

void GLAPIENTRY CountedDrawArrays(GLenum mode, GLint first, GLsizei count) {
    CallCounted(s_arrays, &CountedDrawArrays, mode, first, count);
}
void GLAPIENTRY CountedDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    CallCounted(s_elements, &CountedDrawElements, mode, count, type, indices);
}
void GLAPIENTRY CountedDrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    CallCounted(s_arraysInstanced, &CountedDrawArraysInstanced, mode, first, count, instances);
}
void GLAPIENTRY CountedDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                             GLsizei instances) {
    CallCounted(s_elementsInstanced, &CountedDrawElementsInstanced, mode, count, type, indices, instances);
}

template <class Fn>
void Hook(CountedEntry<Fn>& entry, Fn counted) {
    if (*entry.slot == counted) return;
    entry.real = *entry.slot;
    *entry.slot = counted;
}

}  // namespace

namespace Bench {

void InstallGlDrawCounter() {
    Hook(s_arrays, &CountedDrawArrays);
    Hook(s_elements, &CountedDrawElements);
    Hook(s_arraysInstanced, &CountedDrawArraysInstanced);
    Hook(s_elementsInstanced, &CountedDrawElementsInstanced);
}

std::uint64_t GlDrawCount() { return s_glDraws; }

}  // namespace Bench
