#pragma once
// Numbers of the launcher's and the server list's texts (English block).
namespace tamrel::launcher_text {

enum : int {
    kStartUO = 1260, kLogin = 1261, kLoginHint = 1262, kMin = 1263, kMinHint = 1264, kStartOnly = 1265,
    kStartOnlyHint = 1266, kPriorityHint = 1267, kPriorityBelow = 1268, kPriorityNormal = 1269,
    kPriorityAbove = 1270, kSelectServer = 1271, kUOPath = 1272, kReload = 1273, kSave = 1274,
    kAddLine = 1275, kClose = 1276, kAddress = 1277, kPort = 1278, kDescription = 1279, kGridHint = 1280,
    kEnterPath = 1281, kFile = 1282, kNotFoundIn = 1283, kCantSave = 1284, kCantStart = 1285,
    kCantRead = 1286, kClientPath = 1287,
};

}  // namespace tamrel::launcher_text
