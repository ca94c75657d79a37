#pragma once
// The program's profile folder (the common application-data folder's
// "Merovan OC Profiles") emptied for one test and given back after it:
// what it held waits beside it under another name meanwhile.

#include <string>

namespace apptest {

class TestProfileFolder {
public:
    // Sets the folder's contents aside and makes it anew, empty; false when
    // either failed.
    bool Take();
    // Removes the folder with all the test left in it and puts the old one back.
    void GiveBack();

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::string m_kept;  // where the folder's earlier contents wait
};

}  // namespace apptest
