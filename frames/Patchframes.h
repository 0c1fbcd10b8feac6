// Installs the factories through which the HV470 patch pages make their
// editor frames: the input, insertion and output patch grids. The program
// and the tests that show those pages call it once before making a page; the
// libraries are static, so a registration that nothing calls would be left out.
// Tests remove them again with SetPatchFrameFactory(kind, {}).
#pragma once

void RegisterPatchFrames();
