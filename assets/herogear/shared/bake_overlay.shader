// Paint on the skin: the overlay, tinted, over the skin's texture by the overlay's alpha.
#pragma mode opaque
#pragma property vec4 _OverlayTintColor 1 1 1 1
uniform sampler2D _OverlayHeadTex;

vec4 Shade() {
    vec4 texel = texture(_MainTex, vUv);
    vec3 base = texel.rgb / max(texel.a, 0.001);
    vec4 overlay = texture(_OverlayHeadTex, vUv);
    vec3 paint = overlay.rgb / max(overlay.a, 0.001) * _OverlayTintColor.rgb;
    return vec4(mix(base, paint, overlay.a), 1.0);
}
