// Additive glow of effect sprites and particles, which pulses with `_Pulse` beats a second.
#pragma mode additive
#pragma property vec4 _Color 1 1 1 1
#pragma property vec4 _TintColor 1 1 1 1
#pragma property float _Pulse 0

vec4 Shade() {
    float beat = _Pulse <= 0.0 ? 1.0 : 0.75 + 0.25 * sin(_Time * 6.2831853 * _Pulse);
    return SampleSprite() * Premultiply(_Color * _TintColor) * beat;
}
