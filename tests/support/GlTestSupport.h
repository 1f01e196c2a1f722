#pragma once
// For tests that open the window presenter: whether a display answers, and keeping the GL driver's
// libraries loaded so that the leak checker does not blame what they allocated once.
namespace eng::test {

bool DisplayAvailable();
void PinLoadedLibraries();

} // namespace eng::test
