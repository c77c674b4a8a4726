#pragma once

// What Qt is told before the application starts, the same for the program, its tests and its
// benchmarks, so that they all measure and run the same screen.
void PrepararEntornoQt();
