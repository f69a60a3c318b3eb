#pragma once
#include <string>

namespace zt::ActorTags {

// The tags the steering keys on, compared as exact text. Kept as strings so the look-ups
// that every zombie makes every physics step build no text of their own.
inline const std::string kHuman = "Human";
inline const std::string kFurgao = "Furgao"; // a van
inline const std::string kFixo = "Fixo";     // fixed scenery
inline const std::string kGlobo = "Globo";   // speeds zombies up on contact
inline const std::string kZombie = "Zombie";
inline const std::string kPonto1 = "Ponto1"; // the vans' first waypoint
inline const std::string kPlacaHighWay = "PlacaHighWay";
inline const std::string kTaxiAmarelo = "taxi_amarelo";
inline const std::string kEstacaoTrem = "EstacaoTrem";
inline const std::string kEstacaoCentral = "EstacaoCentral";
inline const std::string kEstacaoCentral3 = "EstacaoCentral3";

} // namespace zt::ActorTags
