/*
 * Keeps three process-wide lists, of samples, tour steps and menu-opening benchmarks, which
 * registration objects fill through the Add overloads while statics are made. Each Add refuses a
 * second entry under the same key, so a lookup has at most one match. Readers get pointers into
 * the lists, not copies, and a later Add to the same list may move its entries and leave those
 * pointers dangling.
 */
#include "tools/qa/screens/ScreenSamples.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

namespace grix::ScreenSamples {
namespace {

// Filled while statics are made, so never destroyed: a sample may outlive the end of main.
std::vector<ScreenSample>& Samples() {
    // Made on the first call, so a registration in another file finds the list whichever file's
    // statics run first.
    static auto* const samples = std::make_unique<std::vector<ScreenSample>>().release();
    return *samples;
}

std::vector<TourStep>& TourSteps() {
    static auto* const steps = std::make_unique<std::vector<TourStep>>().release();
    return *steps;
}

std::vector<MenuOpenBenchmark>& OpenBenchmarks() {
    static auto* const benchmarks = std::make_unique<std::vector<MenuOpenBenchmark>>().release();
    return *benchmarks;
}

}  // namespace

void Add(ScreenSample sample) {
    // A throw out of a static registration's constructor ends the program, so a duplicate name
    // stops it at start.
    if (Find(sample.name) != nullptr) {
        throw std::logic_error(fmt::format("two screen samples are named {}", sample.name));
    }
    Samples().push_back(std::move(sample));
}

void Add(TourStep step) {
    if (FindTourStep(step.screen) != nullptr) {
        throw std::logic_error(fmt::format("two tour steps are given for {}", step.screen));
    }
    TourSteps().push_back(std::move(step));
}

void Add(MenuOpenBenchmark benchmark) {
    if (std::ranges::find(OpenBenchmarks(), benchmark.screen, &MenuOpenBenchmark::screen) != OpenBenchmarks().end()) {
        throw std::logic_error(fmt::format("two benchmarks time {}", benchmark.screen));
    }
    OpenBenchmarks().push_back(std::move(benchmark));
}

std::vector<const MenuOpenBenchmark*> Benchmarks() {
    std::vector<const MenuOpenBenchmark*> all;
    // By reference, or the address taken would be that of a loop copy.
    for (const MenuOpenBenchmark& benchmark : OpenBenchmarks()) {
        all.push_back(&benchmark);
    }
    std::ranges::stable_sort(all, {}, &MenuOpenBenchmark::screen);
    return all;
}

std::vector<const ScreenSample*> All() {
    std::vector<const ScreenSample*> all;
    for (const ScreenSample& sample : Samples()) {
        all.push_back(&sample);
    }
    // The order of registration across files is unspecified; unique names make this order the same
    // in every build.
    std::ranges::stable_sort(all, {}, &ScreenSample::name);
    return all;
}

std::set<std::string> DeclaredScreens() {
    std::set<std::string> screens;
    for (const ScreenSample& sample : Samples()) {
        // "PreGameMenu.LevelFailed" gives "PreGameMenu"; without a dot, find returns npos and the
        // whole name is kept.
        screens.insert(sample.name.substr(0, sample.name.find('.')));
    }
    return screens;
}

const ScreenSample* Find(std::string_view name) {
    const auto found = std::ranges::find(Samples(), name, &ScreenSample::name);
    return found != Samples().end() ? &*found : nullptr;
}

const TourStep* FindTourStep(std::string_view screen) {
    const auto found = std::ranges::find(TourSteps(), screen, &TourStep::screen);
    return found != TourSteps().end() ? &*found : nullptr;
}

}  // namespace grix::ScreenSamples
