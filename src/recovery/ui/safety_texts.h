// The questions and messages about recovery copies, locks and documents changed on disk.
#pragma once

namespace toburi::safety_text {

// These are narrow literals, so making a QString of one needs a decoding that matches the
// compiler's execution character set. Being inline, each array is one object shared by the sources
// that include it.
inline constexpr char kRecoveryQuestion[] =
    "前回正常に終了しなかった文書の内容が残っています。復元しますか？";
// Ends in a colon and a space, as does the time label below, so a value can follow directly.
inline constexpr char kRecoveryDocument[] = "文書: ";
inline constexpr char kRecoveryTime[] = "保存時刻: ";
inline constexpr char kYes[] = "はい";
inline constexpr char kNo[] = "いいえ";
inline constexpr char kDiscard[] = "破棄";
// Ends in a colon because the name of the kept file has to follow.
inline constexpr char kDamaged[] =
    "復元用のファイルが壊れているため、復元できません。次の名前で残しました:";

inline constexpr char kOpenElsewhere[] = "この文書は別のウィンドウで開かれています";
inline constexpr char kOpenReadOnly[] = "読み取り専用で開く";
inline constexpr char kOpenAnyway[] = "開く";
inline constexpr char kCancel[] = "キャンセル";
inline constexpr char kReadOnlySave[] =
    "この文書は読み取り専用で開かれているため、上書き保存できません。\n"
    "「名前を付けて保存」で別のファイルに保存してください。";
inline constexpr char kSaveAsOpenElsewhere[] =
    "保存先の文書は別のウィンドウで開かれているため、保存できません。";

inline constexpr char kChangedOnDisk[] = "ファイルが他のプログラムによって変更されています";
inline constexpr char kOverwrite[] = "上書き保存";
inline constexpr char kSaveAs[] = "名前を付けて保存";
inline constexpr char kReload[] = "再読み込み";
inline constexpr char kIgnore[] = "無視";
inline constexpr char kReloadLosesChanges[] =
    "保存していない変更は失われます。再読み込みしますか？";

}  // namespace toburi::safety_text
