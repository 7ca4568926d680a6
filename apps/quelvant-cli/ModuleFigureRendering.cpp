// Figures through Qt's painters, which live in the module quelvant-figures beside the program:
// loaded only when a figure is asked for, so that every other run starts without loading Qt.

#include <dlfcn.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "FigureModule.h"
#include "FigureOptions.h"
#include "common/Error.h"
#include "shell/BatchRun.h"

namespace quelvant::cli {

namespace {

namespace fs = std::filesystem;

// The module's path: in the folder of the program's own file (links resolved), whatever the
// current folder or the environment says.
fs::path ModulePath() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error)
        throw Error("the program's own folder is unknown (/proc/self/exe: " + error.message() +
                    ")");
    return self.parent_path() / QUELVANT_FIGURE_MODULE;
}

// The module's table; a module that is missing or does not load is an Error naming it. The module
// stays loaded until the program ends.
const QuelvantFigureModule& LoadFigureModule() {
    fs::path path = QUELVANT_FIGURE_MODULE;
    try {
        path = ModulePath();
    } catch (const Error& e) {
        throw Error("cannot load the figure module " + path.string() + ": " + e.what());
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = handle ? dlsym(handle, kFigureModuleEntry) : nullptr;
    if (entry == nullptr) {
        const char* reason = dlerror();
        throw Error("cannot load the figure module " + path.string() + ": " +
                    (reason ? reason : "no entry point"));
    }
    return *reinterpret_cast<decltype(&quelvant_figures_v1)>(entry)();
}

// What the module hands back, and what went wrong on this side while it did.
struct Received {
    std::string bytes;
    std::exception_ptr failure;
};

void Receive(void* to, const char* data, std::size_t size) noexcept {
    auto& received = *static_cast<Received*>(to);
    try {
        received.bytes.assign(data, size);
    } catch (...) {
        received.failure = std::current_exception();
    }
}

struct BatchCall {
    const std::function<int()>& run;
    int status = 0;
    std::exception_ptr failure;
};

void CallBatch(void* context) noexcept {
    auto& call = *static_cast<BatchCall*>(context);
    try {
        call.status = call.run();
    } catch (...) {
        call.failure = std::current_exception();
    }
}

}  // namespace

int RunWithFigures(int& argc, char** argv, BatchFigureOptions& options,
                   const std::function<int()>& run) {
    if (!options.wantsFigure()) return run();
    const QuelvantFigureModule* module = nullptr;
    try {
        module = &LoadFigureModule();
    } catch (const Error& e) {
        std::cerr << "quelvant-cli: " << e.what() << '\n';
        return kBatchExitUsage;
    }
    options.render = [module](const Figure& figure, FigureFormat format) {
        Received received;
        const bool drawn = module->render(&figure, format, Receive, &received);
        if (received.failure) std::rethrow_exception(received.failure);
        if (!drawn) throw Error(received.bytes);
        return std::move(received.bytes);
    };
    BatchCall call{run, 0, nullptr};
    Received startFailure;
    if (!module->withPainters(&argc, argv, CallBatch, &call, Receive, &startFailure)) {
        std::cerr << "quelvant-cli: " << startFailure.bytes << '\n';
        return kBatchExitUsage;
    }
    if (call.failure) std::rethrow_exception(call.failure);
    return call.status;
}

}  // namespace quelvant::cli
