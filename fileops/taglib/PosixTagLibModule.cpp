#include <dlfcn.h>

#include <string>
#include <vector>

#include "fileops/taglib/TagLibModule.h"

namespace {

// The module is looked for in each folder of the program's own library search path, its run
// path among them. dlopen with a bare name would search the run path of its caller, which under
// the sanitizers is their runtime rather than the program.
void* OpenModule() {
    void* const program = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size{};
    if (program == nullptr || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0) {
        return nullptr;
    }
    std::vector<Dl_serinfo> buffer(size.dls_size / sizeof(Dl_serinfo) + 1);
    Dl_serinfo* const paths = buffer.data();
    *paths = size;
    if (dlinfo(program, RTLD_DI_SERINFO, paths) != 0) {
        return nullptr;
    }
    for (unsigned int index = 0; index < paths->dls_cnt; ++index) {
        const std::string folder = paths->dls_serpath[index].dls_name;
        if (folder.empty() || folder[0] != '/') {
            continue;
        }
        if (void* const module =
                dlopen((folder + "/" + VANTREL_TAGLIB_MODULE).c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return module;
        }
    }
    return nullptr;
}

}  // namespace

TagLibModuleEntry OpenTagLibModule() {
    void* const module = OpenModule();
    return module == nullptr
               ? nullptr
               : reinterpret_cast<TagLibModuleEntry>(dlsym(module, kTagLibModuleEntry));
}
