#pragma once
// Keys of the language-file texts that the program and Dovrel show on the
// way to a write or to a profile: the questions, the notices and the
// buttons that answer them or start the way. A key the language files lack
// shows as "Error 737", and the user can no longer tell what is asked or
// told, nor Yes from No: the program checks at start-up that the files hold
// every key of kWritePathTextKeys. Both deliverables take their keys from
// here.

// Questions.
constexpr char kTextApplyWarn[] = "ApplyWarn";
constexpr char kTextOxlenWarn[] = "OxlenWarn";
constexpr char kTextDangerWarn[] = "DangerWarn";
constexpr char kTextAskContinue[] = "AskContinue";
constexpr char kTextReplaceProfile[] = "ReplaceProfile";
constexpr char kTextDeleteProfile[] = "DeleteProfile";

// Notices and hints.
constexpr char kTextSaveWarn[] = "SaveWarn";
constexpr char kTextWriteFailed[] = "WriteFailed";
constexpr char kTextWriteHeldBack[] = "WriteHeldBack";
constexpr char kTextSettingsBusy[] = "SettingsBusy";
constexpr char kTextCoreUnlockNotWritten[] = "CoreUnlockNotWritten";
constexpr char kTextCoreUnlockNotRestored[] = "CoreUnlockNotRestored";
constexpr char kTextCore[] = "Core";
constexpr char kTextCores[] = "Cores";
constexpr char kTextAllCores[] = "AllCores";
constexpr char kTextProfileUnreadable[] = "ProfileUnreadable";
constexpr char kTextProfileValuesLeftOut[] = "ProfileValuesLeftOut";
constexpr char kTextNameTooLong[] = "NameTooLong";
constexpr char kTextNameCharacter[] = "NameCharacter";
constexpr char kTextNameReserved[] = "NameReserved";
constexpr char kTextNameCodePage[] = "NameCodePage";

// Buttons, and the Save Profile dialog's title.
constexpr char kTextYes[] = "Yes";
constexpr char kTextNo[] = "No";
constexpr char kTextOk[] = "OK";
constexpr char kTextApply[] = "Apply";
constexpr char kTextUndo[] = "Undo";
constexpr char kTextSaveProfile[] = "Save Profile";
constexpr char kTextSave[] = "Save";
constexpr char kTextDelete[] = "Delete";
constexpr char kTextCancel[] = "Cancel";

constexpr const char* kWritePathTextKeys[] = {
    // questions
    kTextApplyWarn, kTextOxlenWarn, kTextDangerWarn, kTextAskContinue, kTextReplaceProfile, kTextDeleteProfile,
    // notices and hints
    kTextSaveWarn, kTextWriteFailed, kTextWriteHeldBack, kTextSettingsBusy, kTextCoreUnlockNotWritten,
    kTextCoreUnlockNotRestored, kTextCore, kTextCores, kTextAllCores, kTextProfileUnreadable, kTextProfileValuesLeftOut,
    kTextNameTooLong, kTextNameCharacter, kTextNameReserved, kTextNameCodePage,
    // buttons and the title
    kTextYes, kTextNo, kTextOk, kTextApply, kTextUndo, kTextSaveProfile, kTextSave, kTextDelete, kTextCancel};
