// Resource numbers of Brushmark, grouped by kind. Included by the resource
// script and by the C++ code, so it holds only #define lines.
#pragma once

// Icon
// The icon is named, not numbered: IDI_BRUSHMARK.

// Soft-key bars: each is a menu and a bar definition (RCDATA) of one number.
#define IDB_BAR_START 140      // Open, Menu
#define IDB_BAR_ANSWER 141     // Right, Wrong
#define IDB_BAR_QUESTION 142   // Show, Menu
#define IDB_BAR_DONE 143       // Restart, Menu
#define IDB_BAR_OK_CANCEL 144  // OK, Cancel
#define IDB_BAR_TIPS 145       // OK, Next
#define IDB_BAR_OK 146         // OK, blank key
#define IDB_BAR_YES_NO 213     // Yes, No
#define IDB_BAR_RETRY 214      // Retry, Cancel

// Commands
#define IDM_OPEN 40002
#define IDM_EXIT 40003
#define IDM_RESTART 40004
#define IDM_OPTIONS 40005
#define IDM_HELP 40006
#define IDM_ABOUT 40007
#define IDM_COPY_WRITTEN 40009
#define IDM_COPY_READING 40010
#define IDM_COPY_MEANING 40011
#define IDM_OPEN_HANDED_OVER 40012
#define IDM_OPEN_PENDING 40013  // posted to itself: opens the lesson 40012 read
#define IDM_SHOW 40028
#define IDM_BAR_START_MENU 40029
#define IDM_BAR_DONE_MENU 40030
#define IDM_BAR_QUESTION_MENU 40035
#define IDM_RIGHT 40053
#define IDM_WRONG 40054
#define IDM_OK 40055
#define IDM_CANCEL 40056
#define IDM_TIPS_OK 40057
#define IDM_TIPS_NEXT 40058
#define IDM_BLANK_KEY 1067
#define IDM_YES 1068
#define IDM_NO 1069
#define IDM_RETRY 1070

// Strings: the tips and their check box label
#define IDS_TIP_FIRST 130  // 130 + n, n = 0..7
#define IDS_TIP_LAST 137
#define IDS_DONT_SHOW_TIPS 138

// Strings: program, texts, names
#define IDS_TITLE 40100
#define IDS_WELCOME 40101
#define IDS_RIGHT 40102
#define IDS_WRONG 40103
#define IDS_SHOW 40104
#define IDS_RESTART 40105
#define IDS_NO_FONT_FILE 40106
#define IDS_ERROR_CAPTION 40107
#define IDS_MODE_NORMAL 40109
#define IDS_MODE_QUIZ25 40110
#define IDS_MODE_QUIZ50 40111
#define IDS_MODE_REVIEW 40112
#define IDS_MODE_SPACED 40225  // the fifth mode, after Review in the Options list
#define IDS_STROKES_BASE 40113
#define IDS_LGSTROKES_BASE 40114
#define IDS_FEEDBACK_BASE 40115
// Base names of the Big5 and of the KS X 1001 set of the three pairs.
#define IDS_B5_STROKES_BASE 40219
#define IDS_B5_LGSTROKES_BASE 40220
#define IDS_B5_FEEDBACK_BASE 40221
#define IDS_KS_STROKES_BASE 40222
#define IDS_KS_LGSTROKES_BASE 40223
#define IDS_KS_FEEDBACK_BASE 40224
#define IDS_MULTI 40119
#define IDS_FEEDBACK_IND 40120
#define IDS_FEEDBACK_DAT 40121
#define IDS_SETTINGS_KEY 40124
#define IDS_CARD_PROGRAM_FOLDER 40125
#define IDS_PROGRAM_FOLDER 40126
#define IDS_MAIN_WINDOW_CLASS 40127
#define IDS_HELP_FILE 40130
#define IDS_CLEAR 40139
#define IDS_UNDO 40140
#define IDS_FILE_TYPES_FIRST 40144  // description, pattern, ... (14 strings)
#define IDS_FILE_PATTERN_KF 40145
#define IDS_FILE_TYPES_LAST 40157
#define IDS_OPEN 40163
#define IDS_ALL_FOLDERS 40173
#define IDS_LGSTROKES_DAT 40174
#define IDS_LGSTROKES_IND 40175
#define IDS_STROKES_DAT 40176
#define IDS_STROKES_IND 40177
#define IDS_MENU 40178
// Captions of the dialog bars' keys.
#define IDS_KEY_OK 40179
#define IDS_KEY_CANCEL 40180
#define IDS_KEY_NEXT 40181
#define IDS_KEY_YES 40182
#define IDS_KEY_NO 40183
#define IDS_KEY_RETRY 40184

// Strings: registry value names
#define IDS_VALUE_PATH 40187
#define IDS_VALUE_TOOPEN 40189
#define IDS_VALUE_MODE 40190
#define IDS_VALUE_MEANING 40191
#define IDS_VALUE_READING 40192
#define IDS_VALUE_KANJI 40193
#define IDS_VALUE_RANDOM 40194
#define IDS_VALUE_LGSTROKES 40195
#define IDS_VALUE_FEEDBACK 40196
#define IDS_VALUE_DRAW 40197
#define IDS_VALUE_TIPS 40198
#define IDS_VALUE_TIPNUM 40199
#define IDS_VALUE_STRICT 40208
#define IDS_VALUE_RETENTION 40226     // Spaced mode: the desired retention in hundredths
#define IDS_VALUE_NEW_PER_DAY 40227   // Spaced mode: new cards a day
#define IDS_CAPTION_PREFIX 40207

// Strings: the HBF font files of the font sets
#define IDS_FONT_KANJI24 40200
#define IDS_FONT_JIS16 40201
#define IDS_FONT_BIG5 40202
#define IDS_FONT_GB 40203
#define IDS_FONT_KSC 40204

// Soft-key bar definitions (RCDATA): a version word, the key count, then per
// key four words: command, caption string (0: none), style, pop-up index.
#define BAR_FORMAT_VERSION 1
#define BAR_KEY_PLAIN 0
#define BAR_KEY_DROPDOWN 1
#define BAR_NO_POPUP 0xFFFF

// Bitmaps, drawn at build time by tools/picturemake into BM_PICTURES_DIR
#define IDB_PAPER 117          // 640 x 10, 16 bits: pattern brush of the canvas and the card rows
#define IDB_WELCOME 124        // 176 x 180, 24 bits: start picture
#define IDB_TIPS_PAPER 139     // 93 x 70, 8 bits: pattern brush of the Tips dialog
#define IDB_INK 209            // 142 x 178, 24 bits: not shown by any window
#define IDB_SCORE_HIGH 210     // 166 x 178, 24 bits: quiz score of 90 % or more
#define IDB_SCORE_MIDDLE 211   // 166 x 178, 24 bits: 70 % to 89 %
#define IDB_SCORE_LOW 212      // 166 x 178, 24 bits: below 70 %
#define IDB_EMBLEM 1064        // 50 x 50, 24 bits: picture of the About dialog

// Dialogs
#define IDD_STROKE_POPUP 107   // the stroke-order popup of the character display
// Main window, message box and About
#define IDD_ABOUT 109          // About Brushmark
#define IDD_MESSAGE_BOX 1065   // the program's own message box

// Controls
#define IDC_KEY_FORWARDER 1071  // the invisible "Dummy" button that passes keys to the main window
// Main window, message box and About
#define IDC_SHOW_BUTTON 1001     // button devices: the four push buttons of the main window
#define IDC_RIGHT_BUTTON 1002
#define IDC_WRONG_BUTTON 1003
#define IDC_RESTART_BUTTON 1009
#define IDC_MESSAGE_TEXT 1066    // the message box's text
#define IDC_ABOUT_PICTURE 1060   // About: the emblem and the three lines
#define IDC_ABOUT_NAME 1061
#define IDC_ABOUT_VERSION 1062
#define IDC_ABOUT_MAKER 1063
#define IDC_ABOUT_CREDITS 1064  // the sources of the stroke-order data

// Text blitter, full-text view and card rows
#define IDS_FULL_TEXT_TITLE 40185  // "BMK Full Text"
#define IDD_FULL_TEXT 127          // the full-text dialog, with soft-key bar 146
#define IDC_ROW_EDIT 1000          // the meaning row's edit
#define IDC_ROW_MORE 1040          // a card row's "..." button

// Lesson opening, session, Options and Tips
#define IDS_LESSON_UNREADABLE 40205  // "The lesson %s could not be read."

// Strings: why the strict judge coloured a stroke, in the canvas's text line
#define IDS_FAULT_ORDER 40209  // "stroke %d comes before stroke %d"
#define IDS_FAULT_LEFT 40210
#define IDS_FAULT_RIGHT 40211
#define IDS_FAULT_UP 40212
#define IDS_FAULT_DOWN 40213
#define IDS_FAULT_BACKWARDS 40214
#define IDS_FAULT_SHORT 40215
#define IDS_FAULT_DIRECTION 40216
#define IDS_FAULT_SHAPE 40217
#define IDS_FAULT_TOO_MANY 40218
#define IDS_FAULT_AGAIN 40228    // "stroke %d again"
#define IDS_FAULT_SWAPPED 40229  // "strokes %d and %d swapped"
#define IDD_OPEN_LESSONS 104
#define IDD_OPTIONS 111
#define IDD_TIPS 129
#define IDC_OPEN_LIST 1000
#define IDC_OPEN_FOLDERS 1035
#define IDC_OPEN_TITLE 1053
#define IDC_OPEN_FOLDER_LABEL 1054
#define IDC_OPEN_FILE_CAPTION 1056
#define IDC_OPEN_FOLDER_CAPTION 1057
#define IDC_OPT_OTHER 1010
#define IDC_OPT_MEANING 1020
#define IDC_OPT_READING 1021
#define IDC_OPT_KANJI 1022
#define IDC_OPT_RANDOM 1023
#define IDC_OPT_MODE 1024
#define IDC_OPT_MODE_LABEL 1025
#define IDC_OPT_CANVAS 1030
#define IDC_OPT_LGSTROKES 1036
#define IDC_OPT_FEEDBACK 1037
#define IDC_OPT_STRICT 1038
#define IDC_OPT_TIPS 1048
#define IDC_OPT_SPACED_LABEL 1050
#define IDC_OPT_RETENTION 1051
#define IDC_OPT_NEW_LABEL 1052
#define IDC_OPT_NEW_PER_DAY 1058
#define IDC_OPT_NEW_SPIN 1059
#define IDC_TIPS_DONT_SHOW 1043
#define IDC_TIPS_TEXT 1046
#define IDC_TIPS_LABEL 1049
