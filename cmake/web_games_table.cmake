# The asset rules read the game catalogue that the native build writes (tools/games_table);
# scripts/build-web builds it first and names it here (LUMORA_WEB_GAMES_TABLE).
if(NOT EXISTS "${LUMORA_WEB_GAMES_TABLE}")
  message(FATAL_ERROR "LUMORA_WEB_GAMES_TABLE must name the native build's games.json "
                      "(scripts/build-web passes it): '${LUMORA_WEB_GAMES_TABLE}'")
endif()
set(LUMORA_GAMES_TABLE ${LUMORA_WEB_GAMES_TABLE} CACHE INTERNAL "The game catalogue as JSON")
add_custom_target(lumora_games_table)
