#pragma once
// The message that the BIOS gives nothing of the tuning group. The item set
// and the ratio view each find it out, and the program and ZxOcLib each
// build both: the user is told once per process.

// Shows the message unless this process showed it already.
void ReportTuningGroupUnreadable();
