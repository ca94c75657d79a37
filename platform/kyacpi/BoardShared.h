#pragma once
// What every process of a prefix shares about the simulated board: the
// named mutex that serialises read-change-write cycles of the board file,
// and the named count of writes that makes every reader read the file again.
// Whatever else rewrites the board file (a test editing it under a running
// program) takes the same mutex and counts its write the same way.

namespace kyacpi {

constexpr char kBoardMutexName[] = "KyAcpiSimulatedBoard";
constexpr char kBoardWriteCountName[] = "KyAcpiSimulatedBoardWrites";

}  // namespace kyacpi
