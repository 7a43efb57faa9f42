#pragma once
// Resource numbers of Shelfload and Tidemark (shared by both programs).

// Dialogs
#define IDD_TIDEMARK 110
#define IDD_SHELFLOAD 130

// Bitmaps
#define IDB_BANNER 111

// Controls
#define IDC_SET_FIRST 1002        // check boxes 1002 to 1015: catalogue rows 0 to 13
#define IDC_SET_RECOMMENDED 1008  // the set recommended to a beginner
#define IDC_SET_LAST 1015
#define IDC_SPARE_15 1016         // hidden, never read
#define IDC_SPARE_16 1017
#define IDC_SUBTITLE 1018
#define IDC_SET_MORE_FIRST 1020   // check boxes 1020 to 1024: the Chinese and Korean rows 14 to 18
#define IDC_SET_MORE_LAST 1024
// Captions over each language's sets
#define IDC_LANGUAGE_JAPANESE 1030
#define IDC_LANGUAGE_HANS 1031
#define IDC_LANGUAGE_HANT 1032
#define IDC_LANGUAGE_KOREAN 1033
