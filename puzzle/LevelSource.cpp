/*
 * Level rows come from the shared database manager, which is fetched at each read.
 */
#include "puzzle/LevelSource.h"

#include "data/gameDataDatabaseManager.h"

LevelSource defaultLevelSource() {
    return [](int gtype, int num) {
        return gameDataDatabaseManager::sharedManager()->getDataWithType(gtype, num);
    };
}
