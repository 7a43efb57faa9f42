// Resource numbers of Deckwright, grouped by kind.
#pragma once

// Dialog items without a number of their own
#define IDC_STATIC -1

// Dialogs
#define IDD_ABOUTBOX 100
#define IDD_DECKWRIGHT_DIALOG 102
#define IDD_IMPORT_TEXT 103

// Icons
#define IDR_MAINFRAME 128

// Menus
#define IDR_MENU_MAIN 129

// Strings
#define IDS_ABOUTBOX 101

// Controls of dialog 102
#define IDC_BUTTON_NEXT 1003
#define IDC_BUTTON_PREVIOUS 1004
#define IDC_EDIT_KANJI 1011
#define IDC_EDIT_READING 1012
#define IDC_EDIT_MEANING 1013
#define IDC_LIST_ITEMS 1014
#define IDC_BUTTON_DELETE 1015
#define IDC_BUTTON_INSERT 1016

// Controls of the about box
#define IDC_ABOUT_ICON 1020

// Controls of Import Text
#define IDC_IMPORT_WRITTEN 1030
#define IDC_IMPORT_READING 1031
#define IDC_IMPORT_MEANING 1032
#define IDC_IMPORT_HEADER_FIND 1033
#define IDC_IMPORT_HEADER_FIRST 1034
#define IDC_IMPORT_HEADER_NONE 1035
#define IDC_IMPORT_SKIP_BAD 1036

// Menu commands
#define ID_FILE_OPEN 32771
#define ID_FILE_NEW 32772
#define ID_FILE_SAVE 32774
#define ID_FILE_SAVEAS 32775
#define ID_FILE_EXIT 32776
#define ID_HELP_ABOUT 32777
#define ID_FILE_IMPORT_TEXT 32778
#define ID_FILE_EXPORT_TEXT 32779

// System menu command of the about box
#define IDM_ABOUTBOX 0x0010
