#pragma once

/// Runs each piece of work beside its peer from the standard library, and prints the ratios.
void ReportSpeed();

/// Prints what a living controller takes from the heap, and what many lives leave there.
void ReportMemory();
