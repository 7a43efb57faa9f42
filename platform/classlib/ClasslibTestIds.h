#pragma once
// Resource numbers of the class library's test dialog.
#define IDD_TEST 200
#define IDC_TEST_EDIT 201
#define IDC_TEST_LIST 202
#define IDC_TEST_GO 203
